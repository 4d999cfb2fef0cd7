#!/usr/bin/env bash
# Builds quilra and quilra-gen with Debian's compiler flags in build-package/
# and makes the Debian package there, then checks it with lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# Debian's flags, hardening included. CMake reads CXXFLAGS and LDFLAGS on the
# first configure, but not CPPFLAGS, so those go with the compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=None -DQUILRA_TESTS=OFF -DQUILRA_BENCH=OFF >/dev/null
cmake --build build-package -j"$(nproc)" --target quilra quilra-gen
(cd build-package && cpack -G DEB >/dev/null)

deb=$(ls build-package/quilra_*_amd64.deb)
echo "lintian on $deb:"
status=0
report=$(lintian --fail-on error --display-info "$deb" 2>&1) || status=$?
grep -v 'root privileges' <<<"$report" || true
[ "$status" -eq 0 ] || { echo "lintian reports errors" >&2; exit 1; }
echo "Built $deb; install it with: sudo apt-get install ./$deb"

#!/usr/bin/env bash
# Makes the Debian package from a build folder into a temporary folder and
# checks it: its name, its control fields (dependencies computed from the
# binaries), the files it holds, and lintian without errors.
#   check-deb.sh BUILD_DIR VERSION    exit 0 passed, 1 failed, 77 skipped
set -uo pipefail
build=$1
version=$2

source "$(dirname "$0")/check-helpers.sh"
need dpkg-shlibdeps dpkg-dev
need lintian lintian

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$out/quilra_${version}-1_amd64.deb
[ -f "$deb" ] || { echo "FAILED: no $(basename "$deb") among: $(ls "$out")"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quilra ] || fail "Package: $(field Package)"
[ "$(field Version)" = "${version}-1" ] || fail "Version: $(field Version)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqscintilla2-qt6-15; do
  [[ ", $(field Depends)," == *", $library "* ]] || fail "Depends lacks $library: $(field Depends)"
done
# Qt's Czech texts, which the program loads when they are there; the About
# links open through xdg-open; native Wayland is Qt's plugin. The program
# runs without any of them.
[[ "$(field Depends)" != *qt6-translations-l10n* ]] || fail "Depends holds qt6-translations-l10n: $(field Depends)"
[ "$(field Recommends)" = "qt6-translations-l10n, xdg-utils, qt6-wayland" ] || fail "Recommends: $(field Recommends)"
[ "$(field Description | wc -l)" -gt 2 ] || fail "Description has no long text: $(field Description)"

expected=(
  ./usr/bin/quilra
  ./usr/bin/quilra-gen
  ./usr/share/applications/org.example.quilra.desktop
  ./usr/share/doc/quilra/changelog.Debian.gz
  ./usr/share/doc/quilra/copyright
  ./usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/quilra.png
  ./usr/share/icons/hicolor/scalable/apps/quilra.svg
  ./usr/share/locale/cs/LC_MESSAGES/quilra-gen.mo
  ./usr/share/man/cs/man1/quilra-gen.1.gz
  ./usr/share/man/cs/man1/quilra.1.gz
  ./usr/share/man/man1/quilra-gen.1.gz
  ./usr/share/man/man1/quilra.1.gz
  ./usr/share/metainfo/org.example.quilra.metainfo.xml
)
if ! diff <(printf '%s\n' "${expected[@]}" | LC_ALL=C sort) \
          <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort); then
  fail "the package's files (>) differ from the expected ones (<)"
fi

# Errors fail the test; the warnings and notes left are listed in the log.
report=$(lintian --fail-on error --display-info "$deb" 2>&1) || fail "lintian reports errors"
grep -v 'root privileges' <<<"$report"

finish "$(basename "$deb"): fields, files and lintian as expected"

#!/usr/bin/env bash
# Builds Quilra and runs every test through CTest, the fast ones again as if
# the system had just started and as if it had been up 50 days, builds and
# runs the Qt-free part alone, then builds and runs everything again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then runs each fuzzer for
# a minute. Warnings are errors in every build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILRA_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# The fast labels again with the clocks of a system started two minutes ago,
# and of one up 50 days, past the wrap of the 32-bit millisecond tick count.
up_for() {  # up_for SECONDS COMMAND...: runs it in a time namespace
  local seconds=$1
  shift
  # The boot clock's offset from /proc/uptime; the monotonic clock, which
  # stops while the machine sleeps, may be behind it.
  local boot mono
  boot=$(cut -d' ' -f1 /proc/uptime)
  mono=$(python3 -c 'import time; print(time.clock_gettime(time.CLOCK_MONOTONIC))')
  local offsets=(--boottime="$(awk -v s="$seconds" -v b="$boot" 'BEGIN { printf "%d", s - b }')"
                 --monotonic="$(awk -v s="$seconds" -v m="$mono" 'BEGIN { printf "%d", s - m }')")
  local inside=(unshare --time "${offsets[@]}")
  # A user without the right to make the namespace makes it through sudo and
  # runs the command as itself.
  [ "$(id -u)" -eq 0 ] ||
    inside=(sudo --preserve-env unshare --time "${offsets[@]}" setpriv --reuid="$(id -u)" --regid="$(id -g)" --init-groups)
  local seen
  seen=$("${inside[@]}" cut -d' ' -f1 /proc/uptime)
  echo "test: up ${seen%.*} s as the tests see it"
  awk -v s="$seconds" -v u="$seen" 'BEGIN { d = u - s; exit !(d > -60 && d < 60) }' ||
    { echo "test: the time namespace did not take (uptime $seen, not $seconds)" >&2; return 1; }
  "${inside[@]}" "$@"
}
up_for 120 ctest --test-dir build --output-on-failure -j"$jobs" -L 'unit|gui'
up_for $((50 * 24 * 3600)) ctest --test-dir build --output-on-failure -j"$jobs" -L 'unit|gui'

# The generator, the settings store and quilra-gen need no Qt: keep it so.
cmake -S . -B build-noqt -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DQUILRA_BENCH=OFF -DQUILRA_WERROR=ON
cmake --build build-noqt -j"$jobs"
ctest --test-dir build-noqt --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUILRA_SANITIZE=ON -DQUILRA_BENCH=OFF -DQUILRA_WERROR=ON
cmake --build build-asan -j"$jobs"
# Qt and fontconfig keep process-lifetime caches that LeakSanitizer would
# report as leaks; our own code gets no such allowance.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

bash scripts/fuzz.sh

#!/usr/bin/env bash
# Builds Quilra and runs every test through CTest, builds and runs the Qt-free
# part alone, then builds and runs everything again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs each fuzzer for a minute. Warnings are
# errors in every build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILRA_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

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

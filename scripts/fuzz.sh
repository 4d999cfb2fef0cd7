#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang and runs each for
# FUZZ_SECONDS (60) from its seed corpus; fails on any crash, leak or
# undefined behaviour. Without clang there is nothing to do.
set -euo pipefail
cd "$(dirname "$0")/.."

compiler=""
for candidate in clang++-14 clang++; do
  if command -v "$candidate" >/dev/null; then compiler=$candidate; break; fi
done
if [ -z "$compiler" ]; then
  echo "fuzz: no clang++, skipped"
  exit 0
fi

jobs=$(nproc)
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILRA_FUZZ=ON -DQUILRA_FUZZ_SECONDS="${FUZZ_SECONDS:-60}"
cmake --build build-fuzz -j"$jobs" --target quilra_fuzzers
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-fuzz --output-on-failure -j"$jobs"

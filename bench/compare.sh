#!/usr/bin/env bash
# quilra-gen against the bare recurrence (plain_loop) and against pwgen: a
# million 12-character passwords each, to /dev/null; times and peak memory.
# Goals: quilra-gen at most 1.5x the plain loop, at least 15x faster than
# pwgen, under 10 MB peak memory.
#   bench/compare.sh            (RUNS=5 BUILD_DIR=/tmp/quilra-bench-build)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-/tmp/quilra-bench-build}
runs=${RUNS:-5}

for tool in hyperfine pwgen /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool is missing (bash scripts/setup.sh)" >&2; exit 1; }
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILRA_TESTS=OFF -DQUILRA_BENCH=ON >/dev/null
fi
cmake --build "$build" -j2 --target quilra-gen plain_loop >/dev/null

gen="$build/cli/quilra-gen --seed 1 -n 1000000 -l 12 -c upper,lower,digits,symbols"
plain="$build/bench/plain_loop 1000000 12 1"
pw="pwgen -s -y -1 12 1000000"

# The plain loop is only a fair floor if it makes exactly the same bytes.
if ! cmp -s <($gen) <($plain); then
  echo "compare.sh: quilra-gen and plain_loop print different passwords" >&2
  exit 1
fi
echo "quilra-gen and plain_loop print identical output ($($gen | wc -c) bytes)"

csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
hyperfine -N --style basic --output=null --warmup 1 --runs "$runs" --export-csv "$csv" "$gen" "$plain" "$pw"

peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
gen_kb=$(peak_kb $gen)
plain_kb=$(peak_kb $plain)
pw_kb=$(peak_kb $pw)

# CSV rows, in command order: command,mean,stddev,median,user,system,min,max;
# counted from the end, since a command may hold commas.
awk -F, -v gkb="$gen_kb" -v lkb="$plain_kb" -v pkb="$pw_kb" '
  NR == 2 { g = $(NF-6); gu = $(NF-3) }
  NR == 3 { l = $(NF-6); lu = $(NF-3) }
  NR == 4 { p = $(NF-6); pu = $(NF-3) }
  END {
    printf "\n%-12s %10s %10s %10s\n", "", "mean s", "user s", "peak MB"
    printf "%-12s %10.3f %10.3f %10.1f\n", "quilra-gen", g, gu, gkb / 1024
    printf "%-12s %10.3f %10.3f %10.1f\n", "plain loop", l, lu, lkb / 1024
    printf "%-12s %10.3f %10.3f %10.1f\n", "pwgen", p, pu, pkb / 1024
    printf "\nquilra-gen / plain loop: %.2fx (goal at most 1.5x)\n", g / l
    printf "pwgen / quilra-gen:      %.1fx (goal at least 15x)\n", p / g
    printf "quilra-gen peak memory:  %.1f MB (goal under 10 MB)\n", gkb / 1024
  }' "$csv"

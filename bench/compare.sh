#!/usr/bin/env bash
# quilra-gen's two random sources against the bare recurrence (plain_loop)
# and against pwgen: a million 12-character passwords each, to /dev/null;
# times and peak memory.
# Goals: the classic source at most 0.4x the plain loop, printing the same
# bytes; the system source at least 50x as fast as pwgen -s and at most 1.5x
# the classic source; under 10 MB peak memory at any count.
# Ratios are taken from CPU time (user + system), which other work on the
# machine disturbs less than the wall-clock mean shown beside it; the ratio
# of the fastest runs is shown too, for machines (virtual ones) whose speed
# drifts from run to run.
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

gen="$build/cli/quilra-gen"
classic="$gen --seed 1 -n 1000000 -l 12 -c upper,lower,digits,symbols"
system="$gen -n 1000000 -l 12"
plain="$build/bench/plain_loop 1000000 12 1"
pw="pwgen -s -y -1 12 1000000"

# The plain loop is only a fair floor if it makes exactly the same bytes.
if ! cmp -s <($classic) <($plain); then
  echo "compare.sh: quilra-gen --seed and plain_loop print different passwords" >&2
  exit 1
fi
echo "quilra-gen --seed 1 and plain_loop print identical output ($($classic | wc -c) bytes)"

csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
hyperfine -N --style basic --output=null --warmup 1 --runs "$runs" --export-csv "$csv" \
  "$classic" "$system" "$plain" "$pw"

peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
classic_kb=$(peak_kb $classic)
system_kb=$(peak_kb $system)
plain_kb=$(peak_kb $plain)
pw_kb=$(peak_kb $pw)
# Memory must not grow with the count: ten times as many passwords.
classic_big_kb=$(peak_kb $gen --seed 1 -n 10000000 -l 12)
system_big_kb=$(peak_kb $gen -n 10000000 -l 12)

# CSV rows, in command order: command,mean,stddev,median,user,system,min,max;
# counted from the end, since a command may hold commas.
awk -F, -v ckb="$classic_kb" -v skb="$system_kb" -v lkb="$plain_kb" -v pkb="$pw_kb" \
  -v cbig="$classic_big_kb" -v sbig="$system_big_kb" '
  NR >= 2 && NR <= 5 { mean[NR] = $(NF-6); cpu[NR] = $(NF-3) + $(NF-2); best[NR] = $(NF-1) }
  END {
    printf "\n%-16s %10s %10s %10s %10s\n", "", "mean s", "cpu s", "fastest s", "peak MB"
    printf "%-16s %10.3f %10.3f %10.3f %10.1f\n", "quilra classic", mean[2], cpu[2], best[2], ckb / 1024
    printf "%-16s %10.3f %10.3f %10.3f %10.1f\n", "quilra system", mean[3], cpu[3], best[3], skb / 1024
    printf "%-16s %10.3f %10.3f %10.3f %10.1f\n", "plain loop", mean[4], cpu[4], best[4], lkb / 1024
    printf "%-16s %10.3f %10.3f %10.3f %10.1f\n", "pwgen -s", mean[5], cpu[5], best[5], pkb / 1024
    printf "\nclassic / plain loop:  %.2fx cpu, %.2fx mean, %.2fx fastest (goal at most 0.4x)\n",
      cpu[2] / cpu[4], mean[2] / mean[4], best[2] / best[4]
    printf "system / classic:      %.2fx cpu, %.2fx mean, %.2fx fastest (goal at most 1.5x)\n",
      cpu[3] / cpu[2], mean[3] / mean[2], best[3] / best[2]
    printf "pwgen / system:        %.0fx cpu, %.0fx mean, %.0fx fastest (goal at least 50x)\n",
      cpu[5] / cpu[3], mean[5] / mean[3], best[5] / best[3]
    printf "peak memory, 1e6 and 1e7 passwords: classic %.1f and %.1f MB, system %.1f and %.1f MB (goal under 10 MB)\n",
      ckb / 1024, cbig / 1024, skb / 1024, sbig / 1024
  }' "$csv"

#!/usr/bin/env bash
# Time from starting Quilra to its dialog on screen, on a virtual X server:
# the program is started RUNS times and the median is printed. The dialog's
# own paint after mapping is measured in process by dialog_bench.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
runs=${RUNS:-10}
cmake --build "$build" --target quilra >/dev/null

source scripts/xvfb.sh
start_xvfb
home=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config"

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$build/app/quilra" 2>/dev/null &
  pid=$!
  until xdotool search --onlyvisible --name '^Quilra$' >/dev/null 2>&1; do sleep 0.002; done
  end=$(date +%s%N)
  times+=($(((end - start) / 1000000)))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "start to dialog on screen, ms:" $sorted
echo "median: $(echo "$sorted" | sed -n "$(((runs + 1) / 2))p") ms (goal: under 300 ms)"

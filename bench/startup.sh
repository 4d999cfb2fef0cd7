#!/usr/bin/env bash
# Time from starting Quilra to its dialog on screen, on a virtual X server,
# beside a bare Qt dialog started the same way: each is started RUNS times,
# in turns, and the medians are printed. The dialog's own paint after mapping
# is measured in process by dialog_bench.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
runs=${RUNS:-10}
cmake --build "$build" --target quilra bare_dialog >/dev/null

source scripts/xvfb.sh
start_xvfb
home=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config"

# Milliseconds from start until a visible window of that title exists.
time_to_window() {  # PROGRAM TITLE_REGEX
  local start end pid
  start=$(date +%s%N)
  "$1" 2>/dev/null &
  pid=$!
  until xdotool search --onlyvisible --name "$2" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "startup.sh: $1 ended before its window showed" >&2; exit 1; }
    # Every few milliseconds: each look is a new connection to the server,
    # and a busy server turns new ones away.
    sleep 0.01
  done
  end=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo $(((end - start) / 1000000))
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

quilra=()
bare=()
for _ in $(seq "$runs"); do
  bare+=("$(time_to_window "$build/bench/bare_dialog" '^Bare dialog$')")
  quilra+=("$(time_to_window "$build/app/quilra" '^Quilra$')")
done
echo "bare Qt dialog, ms:" $(printf '%s\n' "${bare[@]}" | sort -n)
echo "Quilra, ms:        " $(printf '%s\n' "${quilra[@]}" | sort -n)
q=$(median "${quilra[@]}")
b=$(median "${bare[@]}")
echo "median: Quilra $q ms, bare dialog $b ms: $((100 * q / b))% of the bare dialog (goal: at most 110%)"

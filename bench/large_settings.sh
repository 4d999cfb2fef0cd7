#!/usr/bin/env bash
# Start-up and close of Quilra on a virtual X server with large settings
# files: one with 100,000 other values, one with a key path of 1,000,000
# levels. For each, the time from start to the dialog on screen and from
# Escape to the end of the process (the save at close included), as medians
# of RUNS runs with the file written afresh before each.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
runs=${RUNS:-5}
cmake --build "$build" --target quilra >/dev/null

source scripts/xvfb.sh
start_xvfb
home=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config"
file="$XDG_CONFIG_HOME/quilra/registry.reg"
mkdir -p "$(dirname "$file")"

settings() {
  printf 'Windows Registry Editor Version 5.00\n\n'
  printf '[HKEY_CURRENT_USER\\Software\\Orvanek\\Quilra\\Settings]\n"PasswCnt"=dword:00000005\n\n'
}
many_values() {
  settings
  awk 'BEGIN { print "[HKEY_CURRENT_USER\\Software\\Other]";
               for (i = 0; i < 100000; i++) printf "\"Value%d\"=dword:%08x\n", i, i }'
}
deep_path() {
  settings
  awk 'BEGIN { printf "[HKEY_CURRENT_USER"; for (i = 0; i < 1000000; i++) printf "\\k"; print "]" }'
}

median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }

measure() {
  local name=$1 make=$2 shown=() closed=()
  for _ in $(seq "$runs"); do
    "$make" >"$file"
    local size
    size=$(stat -c %s "$file")
    local start end window pid
    start=$(date +%s%N)
    "$build/app/quilra" 2>/dev/null &
    pid=$!
    until window=$(xdotool search --onlyvisible --name '^Quilra$' 2>/dev/null | head -1) && [ -n "$window" ]; do
      sleep 0.002
    done
    end=$(date +%s%N)
    shown+=($(((end - start) / 1000000)))
    xdotool windowfocus --sync "$window" key Escape
    start=$(date +%s%N)
    wait "$pid" || true
    end=$(date +%s%N)
    closed+=($(((end - start) / 1000000)))
  done
  grep -q '"PasswCnt"=dword:00000005' "$file" || { echo "$name: the settings were not saved" >&2; exit 1; }
  echo "$name ($((size / 1024)) KB): start to dialog $(printf '%s\n' "${shown[@]}" | median) ms," \
    "Escape to exit $(printf '%s\n' "${closed[@]}" | median) ms (medians of $runs; goal: each under 1000 ms)"
}

measure "100,000 values" many_values
measure "key path of 1,000,000 levels" deep_path

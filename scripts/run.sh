#!/usr/bin/env bash
# Builds Quilra and quilra-gen, then starts Quilra. Without a display it runs
# Quilra on a virtual X server instead, saves a screenshot and prints where.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target quilra quilra-gen

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/quilra
fi

echo "No display is available: starting Quilra on a virtual X server (Xvfb)."
source scripts/xvfb.sh
start_xvfb
trap 'kill ${quilra:-} "$XVFB_PID" 2>/dev/null || true' EXIT

build/app/quilra &
quilra=$!
if ! timeout 30 xdotool search --sync --onlyvisible --name '^Quilra$' >/dev/null; then
  echo "Quilra did not show its window." >&2
  exit 1
fi
sleep 1
shot="$PWD/build/quilra-screenshot.png"
import -window root "$shot"
echo "Quilra is running on $DISPLAY; screenshot: $shot"
xdotool key Escape
wait "$quilra" || true

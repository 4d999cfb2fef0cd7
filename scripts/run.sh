#!/usr/bin/env bash
# Builds Quilra and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

if [ ! -x build/app/quilra ]; then
  echo "The dialog is not built yet; running the command-line generator with its defaults:"
  exec build/cli/quilra-gen "$@"
fi
exec build/app/quilra "$@"

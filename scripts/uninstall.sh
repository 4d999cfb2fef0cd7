#!/usr/bin/env bash
# Takes back what `cmake --install build` put in place: the files it listed,
# then the folders it made, each once it is empty, the deepest first. A
# folder that was there before the install stays, empty or not, and so does
# one the user has since put something in.
#   uninstall.sh [MANIFEST]    the install's list of files, build/install_manifest.txt by default
set -euo pipefail
manifest=${1:-build/install_manifest.txt}
# Beside it, as packaging/RecordInstallFolders.cmake names it.
folders=$(dirname "$manifest")/$(basename "$manifest" | sed 's/^install_manifest/install_folders/')

if [ ! -f "$manifest" ]; then
  echo "uninstall: no $manifest; nothing was installed from that build folder" >&2
  exit 1
fi
xargs -r -d '\n' rm -f -- <"$manifest"
if [ -f "$folders" ]; then
  # A folder's name is longer than that of any folder it is in.
  awk '{ print length, $0 }' "$folders" | sort -rn | cut -d' ' -f2- | while IFS= read -r folder; do
    [ -d "$folder" ] || continue
    rmdir -- "$folder" 2>/dev/null || echo "uninstall: kept $folder: something else is in it"
  done
  rm -f -- "$folders"
else
  echo "uninstall: no $folders (an install older than this script): its folders stay" >&2
fi

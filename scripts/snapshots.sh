#!/usr/bin/env bash
# Renders every window to PNG at 1024x768 and 1920x1080 into build/snapshots/.
# An optional argument keeps only the scenes whose name starts with it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
export FUDEMARU_PROGRAM_FOLDER="$PWD/build/bin"
for size in 1024x768 1920x1080; do
  build/tools/snapshots "$size" "build/snapshots/$size" "${1:-}"
done

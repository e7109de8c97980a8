#!/usr/bin/env bash
# Renders every window to PNG at 1024x768, 1920x1080 and 2560x1440 into
# build/snapshots/, and at 2560x1600 with the desktop's scale factor 2 into
# build/snapshots/2560x1600@2.
# An optional argument keeps only the scenes whose name starts with it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
export FUDEMARU_PROGRAM_FOLDER="$PWD/build/bin"
for size in 1024x768 1920x1080 2560x1440; do
  build/tools/snapshots "$size" "build/snapshots/$size" "${1:-}"
done
QT_SCALE_FACTOR=2 build/tools/snapshots 2560x1600 "build/snapshots/2560x1600@2" "${1:-}"

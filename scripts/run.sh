#!/usr/bin/env bash
# Builds ふでまる and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: start ふでまる from a desktop session (or under xvfb-run)." >&2
  exit 1
fi
exec build/bin/fudemaru

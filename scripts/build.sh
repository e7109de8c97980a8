#!/usr/bin/env bash
# Configures (once) and builds into build/; the program folder is build/bin/.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake --preset default
cmake --build build

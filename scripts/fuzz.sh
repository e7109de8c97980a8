#!/usr/bin/env bash
# Fuzzes the file readers with libFuzzer (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer), built into build-fuzz/.
#
#   bash scripts/fuzz.sh [seconds] [target...]
#
# Runs every target in tests/fuzz/targets/ (or the ones named) side by side for
# the given seconds (default 300), starting from the committed seeds in
# tests/fuzz/corpus/<target>/ and the inputs found by earlier runs here
# (build-fuzz/corpus/<target>/). An input that crashes or hangs a target is
# copied to tests/fuzz/regressions/<target>/, which the normal tests replay:
# fix the fault, give the file a name that says what it holds, commit both.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
shift || true

scripts/deps.sh
fuzz_packages=(clang libclang-rt-14-dev)
missing=()
for package in "${fuzz_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in tests/fuzz/targets/*.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi

cmake --preset fuzz >/dev/null
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"

pids=()
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target" "build-fuzz/artifacts/$target"
  seeds=("tests/fuzz/corpus/$target")
  [ -d "tests/fuzz/regressions/$target" ] && seeds+=("tests/fuzz/regressions/$target")
  "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -use_value_profile=1 -dict=tests/fuzz/records.dict -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/$target/" \
    "build-fuzz/corpus/$target" "${seeds[@]}" >"build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done

printf '%-16s %12s %8s %8s %s\n' target executions seconds corpus found
for target in "${targets[@]}"; do
  log="build-fuzz/$target.log"
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  ran=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  # Keep only the inputs that add coverage, so the next run starts lean.
  rm -rf "build-fuzz/corpus/$target.min" && mkdir "build-fuzz/corpus/$target.min"
  "build-fuzz/fuzz/fuzz_$target" -merge=1 -artifact_prefix="build-fuzz/artifacts/$target/" \
    "build-fuzz/corpus/$target.min" "build-fuzz/corpus/$target" \
    >"build-fuzz/$target.merge.log" 2>&1 \
    && rm -rf "build-fuzz/corpus/$target" && mv "build-fuzz/corpus/$target.min" "build-fuzz/corpus/$target"
  corpus=$(find "build-fuzz/corpus/$target" -type f | wc -l)
  found=()
  for artifact in "build-fuzz/artifacts/$target"/*; do
    [ -f "$artifact" ] || continue
    mkdir -p "tests/fuzz/regressions/$target"
    cp "$artifact" "tests/fuzz/regressions/$target/"
    found+=("$(basename "$artifact")")
    rm "$artifact"
  done
  printf '%-16s %12s %8s %8s %s\n' "$target" "${executions:-?}" "${ran:-$seconds}" "$corpus" "${found[*]:-none}"
  if [ ${#found[@]} -gt 0 ] || [ -z "$executions" ]; then
    status=1
    grep -m1 -A12 -E '^==[0-9]+==ERROR|fuzz property broken|runtime error|ALARM' "$log" || true
  fi
done
exit $status

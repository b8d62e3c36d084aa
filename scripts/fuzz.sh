#!/usr/bin/env bash
# Runs one fuzz target for longer by hand: scripts/fuzz.sh TARGET [SECONDS [JOBS]]
# (default 600 seconds, one job). Builds the fuzz build (build-fuzz, with clang) when
# needed; the target starts from its seeds and regression inputs and keeps what it finds
# new in build-fuzz/corpus/TARGET; a crash, leak or finding is written to
# build-fuzz/findings/TARGET/ (reproduce it with build-fuzz/fuzz/TARGET FILE).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?"Usage: scripts/fuzz.sh TARGET [SECONDS [JOBS]] (TARGET: one of fuzz/fuzz_*.cpp but fuzz_support)"}
seconds=${2:-600}
jobs=${3:-1}
build="$top/build-fuzz"
ZEM_BUILD_TARGETS="$target" bash "$top/scripts/setup.sh" "$build" -DZEM_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
mkdir -p "$build/corpus/$target" "$build/findings/$target"
inputs=("$build/corpus/$target")
for folder in seeds regressions; do
  [ -d "$top/fuzz/$folder/$target" ] && inputs+=("$top/fuzz/$folder/$target")
done
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
cd "$build/findings/$target"
exec "$build/fuzz/$target" -max_total_time="$seconds" "${parallel[@]}" \
  -artifact_prefix="$build/findings/$target/" "${inputs[@]}"

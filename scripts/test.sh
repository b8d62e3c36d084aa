#!/usr/bin/env bash
# Builds ZEM and runs every test, then builds again with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test once more, then builds the fuzz targets
# with clang and replays each one's seeds and regression inputs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

bash "$top/scripts/setup.sh" "$top/build"
(cd "$top/build" && ctest --output-on-failure -j "$jobs")

bash "$top/scripts/setup.sh" "$top/build-sanitize" -DZEM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd "$top/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")
# The fuzz targets, built with clang, each replaying its seeds and regression inputs.
bash "$top/scripts/setup.sh" "$top/build-fuzz" -DZEM_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
(cd "$top/build-fuzz" && ctest --output-on-failure -j "$jobs")
echo "All tests passed, also under the sanitizers and as fuzz replays."

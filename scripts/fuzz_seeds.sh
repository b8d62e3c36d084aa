#!/usr/bin/env bash
# Writes the seed inputs of the fuzz targets into fuzz/seeds/<target>/ anew, and the
# reproducers of the faults mended before the targets existed into fuzz/regressions/
# (other regression inputs stay): builds the demo maker and the seed maker, makes a demo
# archive in a scratch folder and lets fuzzseeds take what it needs from it. The
# repository keeps the result.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
ZEM_BUILD_TARGETS="makedemo fuzzseeds" bash "$top/scripts/setup.sh" "$top/build" >/dev/null
scratch=$(mktemp -d /tmp/zemseeds.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
"$top/build/tools/makedemo/makedemo" "$scratch/VARN.WAD" >/dev/null
rm -rf "$top/fuzz/seeds"
(cd "$scratch" && "$top/build/tools/fuzzseeds/fuzzseeds" VARN.WAD "$top/fuzz" >/dev/null)
for folder in "$top"/fuzz/seeds/* "$top"/fuzz/regressions/*; do
  echo "$(cat "$folder"/* | wc -c) bytes in $(ls "$folder" | wc -l) files: ${folder#$top/}"
done

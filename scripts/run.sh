#!/usr/bin/env bash
# Builds ZEM, writes the demo main archive "VARN.WAD" here when there is none, and starts
# ZEM in this folder. Arguments are passed on to ZEM.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh" "$top/build"
if ! ls | grep -qix 'varn.wad'; then
  echo "No VARN.WAD here: writing the demo main archive."
  "$top/build/tools/makedemo/makedemo" VARN.WAD
fi
exec "$top/build/zem" "$@"

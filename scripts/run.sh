#!/usr/bin/env bash
# Builds what the run needs (zem, the demo maker and zem-rebuild), writes the demo main
# archive "VARN.WAD" here when there is none, and starts ZEM in this folder. Arguments
# are passed on to ZEM. The build's own output goes to build/build.log; the screen shows
# one progress line, and the end of the log when the build fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
log="$build/build.log"
mkdir -p "$build"

# Copies the build's output into the log and shows its percentage on one line. Lines that
# ask something of the user (packages to install) are shown as they are.
show_progress() {
  local line
  while IFS= read -r line; do
    printf '%s\n' "$line" >&3
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      [ -t 1 ] && printf '\rBuilding ZEM: %3d%%' "${BASH_REMATCH[1]}"
    elif [[ $line == Installing:* ]]; then
      printf '\r%s\n' "$line"
    fi
  done
  return 0
}

echo "Building ZEM (the build's log is $log)..."
: >"$log"
if ! ZEM_BUILD_TARGETS="zem makedemo zem-rebuild" bash "$top/scripts/setup.sh" "$build" 2>&1 |
    show_progress 3>>"$log"; then
  printf '\nThe build failed. The end of %s:\n\n' "$log"
  tail -n 25 "$log"
  exit 1
fi
[ -t 1 ] && printf '\r'
echo "Building ZEM: done."

if ! ls | grep -qix 'varn.wad'; then
  echo "No VARN.WAD here: writing the demo main archive."
  "$build/tools/makedemo/makedemo" VARN.WAD
fi
exec "$build/zem" "$@"

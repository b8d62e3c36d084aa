#!/usr/bin/env bash
# Installs what ZEM needs on a fresh Debian machine (as root, with apt-get), then
# configures and builds it. Usage: scripts/setup.sh [BUILD_DIR [extra cmake options...]]
# ZEM_BUILD_TARGETS="zem ..." builds only those targets; by default everything is built.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
shift || true

packages="g++ cmake make pkg-config libgtest-dev libsdl2-dev zlib1g-dev console-setup-linux xvfb xdotool"
# The fuzz build needs clang and its libFuzzer runtime.
case " $* " in
  *-DZEM_FUZZ=ON*) packages="$packages clang libclang-rt-14-dev" ;;
esac
missing=""
for p in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Please install these Debian packages (as root): $missing" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
fi

cmake -S "$top" -B "$build" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)" --target ${ZEM_BUILD_TARGETS:-all}

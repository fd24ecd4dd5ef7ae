#!/usr/bin/env bash
# Resident memory of a long headless run: runs zorvo headless for SHORT
# frames, then for LONG frames, sampling /proc while each runs, and prints the
# peak resident memory of each (what it had by its end; memory that grew with
# the frames is still held there) and the growth between the two.
#   scripts/headless-rss.sh [SHORT [LONG]] [-- zorvo arguments]
# Default: 600 and 6000 frames of --engine-demo --map demo.bmap3d.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZORVO_BUILD_DIR:-$root/build}"
short=600
long=6000
if [ "$#" -gt 0 ] && [ "$1" != "--" ]; then short="$1"; shift; fi
if [ "$#" -gt 0 ] && [ "$1" != "--" ]; then long="$1"; shift; fi
[ "${1:-}" = "--" ] && shift
args=("$@")
if ((${#args[@]} == 0)); then args=(--engine-demo --map demo.bmap3d); fi

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT

# Prints the last VmHWM (peak resident KiB) seen before the run of $1 frames ended.
rss_at_end() {
  "$build/zorvo" "${args[@]}" --frames "$1" --save-folder "$save" >/dev/null 2>&1 &
  local pid=$! last=0 value
  while kill -0 "$pid" 2>/dev/null; do
    value=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$value" ] && last=$value
    sleep 0.1
  done
  wait "$pid"
  echo "$last"
}

first=$(rss_at_end "$short")
second=$(rss_at_end "$long")
echo "frames $short: peak resident $((first / 1024)) MiB"
echo "frames $long: peak resident $((second / 1024)) MiB"
echo "growth: $(((second - first) / 1024)) MiB"

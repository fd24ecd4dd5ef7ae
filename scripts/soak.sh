#!/usr/bin/env bash
# The battle soak, not part of the tests: builds the soak program and the
# content, then runs the depot battle headless for 30 minutes of battle time
# (or the minutes given) with bots and respawning waves. Prints each
# minute's kills, wave changes and resident memory; fails on a crash, on a
# minute without a kill or a wave change, or on a resident-memory growth of
# 1 MB or more from the start of the third battle to the start of the last
# (the first two fill the allocator's and the GL driver's pools).
#   scripts/soak.sh [--minutes N] [--bots N] [--seed N]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZORVO_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh" zorvo_soak zorvo_content
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export EGL_PLATFORM="${EGL_PLATFORM:-surfaceless}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
exec "$build/zorvo_soak" "$@"

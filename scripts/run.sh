#!/usr/bin/env bash
# Builds and runs Zorvo. Arguments are passed to the program. With no display
# it runs headless and, without arguments, draws 120 frames and saves the
# last one to out/zorvo.png. Without arguments the engine viewer
# (--engine-demo) draws the demo content's 3D frame beneath the 2D scene.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZORVO_BUILD_DIR:-$root/build}"

bash "$root/scripts/build.sh" zorvo

args=("$@")
if ((${#args[@]} == 0)); then
  args=(--engine-demo)
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
  export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
  if [ "$#" -eq 0 ]; then
    mkdir -p "$root/out"
    args+=(--frames 120 --screenshot "$root/out/zorvo.png")
    echo "No display: running headless, screenshot goes to $root/out/zorvo.png"
  fi
fi
exec "$build/zorvo" ${args[@]+"${args[@]}"}

#!/usr/bin/env bash
# Builds and runs Zorvo. Arguments are passed to the program. Without
# arguments it starts the demo campaign battle (--level 1007, the depot level)
# under the battle scene with its HUD. With no display it runs headless and,
# without arguments, draws 150 frames and saves the last one to
# out/zorvo.png: by then the fighter has picked up the rifle that lies at the
# entrance and the HUD is up. Headless with arguments it also ends after 150
# frames unless they give --frames.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZORVO_BUILD_DIR:-$root/build}"

# ZORVO_SKIP_BUILD=1 runs the program already built there.
if [ "${ZORVO_SKIP_BUILD:-0}" != "1" ]; then
  bash "$root/scripts/build.sh" zorvo
fi

args=("$@")
if ((${#args[@]} == 0)); then
  args=(--level 1007)
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
  export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
  if [ "$#" -eq 0 ]; then
    mkdir -p "$root/out"
    args+=(--frames 150 --screenshot "$root/out/zorvo.png")
    echo "No display: running headless, screenshot goes to $root/out/zorvo.png"
  elif [[ " $* " != *" --frames "* ]]; then
    # Nobody could close a headless window: it ends after as many frames.
    args+=(--frames 150)
  fi
fi
exec "$build/zorvo" ${args[@]+"${args[@]}"}

#!/usr/bin/env bash
# Builds and runs Zorvo. Arguments are passed to the program. Without
# arguments the game starts online (--online): at the logo scene (the first
# start copies the packed resources into the save folder), then the cover,
# pointed at the game server. With no display and no arguments it runs
# headless and plays a new player's taps (--play-new-player) on a 16:9
# (1136 x 640) window: the cover's touch, the guest account's short way, a
# nickname, the zone; the main menu's Next, the depot level in the campaign
# lobby and its Next; once the depot battle plays under its HUD it saves
# that frame to out/zorvo.png ($ZORVO_OUT_DIR/zorvo.png when set), the main
# menu's beside it as zorvo-menu.png (and its news dialog's as
# zorvo-news.png), and ends. --level ID starts a campaign
# battle instead (--level 1007 is the depot level). Headless with arguments
# it ends after 150 frames unless they give --frames or --play-new-player
# (the road ends the run and saves out/zorvo.png unless --screenshot is
# given); with --online alone it
# draws 480 frames, by then the cover is up, and saves the last one to
# out/zorvo-online.png (unless --frames or --screenshot is given). An online
# start on a save folder without an option file gets the one of a device
# past the training level, so that the cover's start goes to the server.
# The game server (zorvo-server) runs beside it on free loopback ports (its
# game API and its room server), its
# data in the save folder's "server" (ZORVO_SERVER_DATA), its log beside it
# in server.log, and stops when the game ends; a given
# ZORVO_GAME_SERVER_URL uses that server instead. The resource host
# (ZORVO_RESOURCE_HOST_URL) is that game server unless given.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZORVO_BUILD_DIR:-$root/build}"

# ZORVO_SKIP_BUILD=1 runs the program already built there.
if [ "${ZORVO_SKIP_BUILD:-0}" != "1" ]; then
  bash "$root/scripts/build.sh" zorvo zorvo-server
fi

server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
if [ -z "${ZORVO_GAME_SERVER_URL:-}" ]; then
  data="${ZORVO_SERVER_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/zorvo/server}"
  mkdir -p "$(dirname "$data")"
  ready="$data.ready"
  : >"$ready"
  "$build/server/zorvo-server" --data "$data" --http-port 0 --room-port 0 >"$ready" 2>>"$data.log" &
  server_pid=$!
  trap stop_server EXIT
  port=""
  for _ in $(seq 100); do
    port="$(sed -n 's/.*"http_port":\([0-9][0-9]*\).*/\1/p' "$ready")"
    if [ -n "$port" ] || ! kill -0 "$server_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if [ -z "$port" ]; then
    echo "zorvo-server did not start (see $data.log)" >&2
    exit 1
  fi
  export ZORVO_GAME_SERVER_URL="http://127.0.0.1:$port"
fi
# The game server is the resource host too: it hands out the loading and
# more-games pictures under /down/.
export ZORVO_RESOURCE_HOST_URL="${ZORVO_RESOURCE_HOST_URL:-$ZORVO_GAME_SERVER_URL}"

args=("$@")
# Without arguments the game starts as a player meets it: online, at the
# logo and then the cover.
if ((${#args[@]} == 0)); then
  args=(--online)
fi
online=0
save="${XDG_DATA_HOME:-$HOME/.local/share}/zorvo"
previous=""
for arg in "${args[@]}"; do
  if [ "$arg" = "--online" ]; then online=1; fi
  if [ "$previous" = "--save-folder" ]; then save="$arg"; fi
  previous="$arg"
done
# An online start on a device without options skips the training level: the
# built option file of a device past it goes into the save folder. The
# content is the build's own, or another build's (ZORVO_PREBUILT_CONTENT).
content="$(sed -n 's/^ZORVO_CONTENT_DIR:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null)"
content="${content:-$build/content}"
if [ "$online" = 1 ] && [ ! -e "$save/Zorvo_option.bin" ] && [ -f "$content/Zorvo_option.bin" ]; then
  mkdir -p "$save"
  cp "$content/Zorvo_option.bin" "$save/Zorvo_option.bin"
fi
out="${ZORVO_OUT_DIR:-$root/out}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
  export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
  if [ "$#" -eq 0 ]; then
    mkdir -p "$out"
    # Nobody could tap: a new player's taps play the road into the depot
    # battle, whose frame is saved once it plays; then the game ends. On a
    # 3:2 window the main menu's Next leads to the game-controller lobby
    # instead of the campaign lobby: the road takes a 16:9 one.
    args+=(--play-new-player --size 1136x640 --screenshot "$out/zorvo.png")
    echo "No display: a new player plays from the cover into the depot battle, screenshot goes to $out/zorvo.png"
  elif [[ " $* " == *" --play-new-player "* ]]; then
    # The road ends the run itself; its frame is saved unless told where,
    # on the road's 16:9 window unless one is given.
    if [[ " $* " != *" --screenshot "* ]]; then
      mkdir -p "$out"
      args+=(--screenshot "$out/zorvo.png")
    fi
    if [[ " $* " != *" --size "* ]]; then
      args+=(--size 1136x640)
    fi
  elif [ "$online" = 1 ] && [[ " $* " != *" --frames "* ]] && [[ " $* " != *" --screenshot "* ]]; then
    mkdir -p "$out"
    # The logos take six seconds before the cover fades in.
    args+=(--frames 480 --screenshot "$out/zorvo-online.png")
    echo "No display: running headless, screenshot goes to $out/zorvo-online.png"
  elif [[ " $* " != *" --frames "* ]]; then
    # Nobody could close a headless window: it ends after as many frames.
    args+=(--frames 150)
  fi
fi
status=0
"$build/zorvo" ${args[@]+"${args[@]}"} || status=$?
exit "$status"

#!/usr/bin/env bash
# Sets up and builds the player (no tests), and plays a game: the bundled
# demo, or the directory given.
# Options go to velkan and may stand anywhere, as velkan takes them
# (for example: play.sh --headless GAME_DIR, or play.sh GAME_DIR --headless).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

game=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --input | --dump-vars | --screenshot | --sound-log | --max-ms | --idle-ms | --screenshot-at)
      args+=("$1")
      [ $# -gt 1 ] && args+=("$2") && shift
      ;;
    -*) args+=("$1") ;;
    *)
      if [ -z "$game" ]; then game="$1"; else args+=("$1"); fi
      ;;
  esac
  shift
done
game="${game:-$root/demo}"
if [ ! -d "$game" ]; then
  echo "play: no game directory $game" >&2
  exit 2
fi
game="$(cd "$game" && pwd)"
"$root/scripts/setup.sh" player >&2
exec "$root/build/src/velkan" "$game" ${args[@]+"${args[@]}"}

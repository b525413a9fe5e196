#!/usr/bin/env bash
# Sets up, builds and plays a game: the bundled demo, or the directory given.
# Further arguments go to velkan (for example --headless).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/demo}"
[ $# -gt 0 ] && shift
game="$(cd "$game" && pwd)"
"$root/scripts/setup.sh" >&2
exec "$root/build/src/velkan" "$game" "$@"

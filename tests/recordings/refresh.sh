#!/usr/bin/env bash
# Records the kept games afresh, in the real window of BUILD_DIR's quarnix, and writes each one's
# final record as the console prints it:
#   tests/recordings/refresh.sh BUILD_DIR [short|every_event|level85]...
# (BUILD_DIR: a built test build, e.g. build/test). A new recording is a new game: read what
# record_demos says of it, replay it (quarnix --replay NAME.qrec) and look before committing.
set -eu
if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [short|every_event|level85]..." >&2
  exit 2
fi
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
for program in "$build/app/quarnix" "$build/tests/recordings/record_bot_game" \
  "$build/tests/recordings/record_demos" "$build/tools/sim/quarnix-sim"; do
  [ -x "$program" ] || { echo "$0: $program is missing; build $build first" >&2; exit 2; }
done
"$build/tests/recordings/record_demos" "$build/app/quarnix" \
  "$build/tests/recordings/record_bot_game" "$here" "$@"
for recording in "$here"/*.qrec; do
  "$build/tools/sim/quarnix-sim" "$recording" >"${recording%.qrec}.out"
done

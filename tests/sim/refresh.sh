#!/usr/bin/env bash
# Rewrites the expected results of the golden console scripts from what the console now prints:
#   tests/sim/refresh.sh BUILD_DIR        (BUILD_DIR holds a built quarnix-sim, e.g. build/sim)
# writes golden/NAME.out for every golden/NAME.qsim, and NAME.err and NAME.status where the
# script writes to stderr or ends with a status other than 0. Review the diff before committing:
# the expected files are meant to be checked against the game's rules, not just accepted.
set -eu

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
sim=$1/tools/sim/quarnix-sim
if [ ! -x "$sim" ]; then
  echo "$0: no quarnix-sim at $sim; build the target quarnix-sim first" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
for script in "$here"/golden/*.qsim; do
  base=${script%.qsim}
  status=0
  "$sim" "$script" >"$base.out" 2>"$base.err" || status=$?
  [ -s "$base.err" ] || rm -f "$base.err"
  if [ "$status" -ne 0 ]; then
    echo "$status" >"$base.status"
  else
    rm -f "$base.status"
  fi
  echo "refreshed $(basename "$base")"
done

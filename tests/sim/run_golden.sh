#!/usr/bin/env bash
# Runs one console script and compares its standard output, standard error and exit status with
# the expected files beside it: NAME.out, NAME.err (absent: nothing on stderr) and NAME.status
# (absent: 0). The script runs twice, named as an argument and fed on standard input; both runs
# must give the expected result. A difference is shown with the JSON split at its commas, one
# field a line, so that a changed field stands out.
# Usage: run_golden.sh [--emulator EMULATOR]... QUARNIX_SIM SCRIPT (NAME.qsim, or a recording
# NAME.qrec)
# To rewrite the expected files after a deliberate change: tests/sim/refresh.sh BUILD_DIR
set -u
. "$(dirname "$0")/../support/emulator.sh"
sim=$1
script=$2
base=${script%.*}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expected_status=0
[ -f "$base.status" ] && expected_status=$(cat "$base.status")
expected_err=/dev/null
[ -f "$base.err" ] && expected_err=$base.err

split_fields() { sed 's/,/,\n/g' "$1"; }

failed=0
check() {
  local how=$1 status=$2
  if ! cmp -s "$work/out" "$base.out"; then
    echo "$how: standard output differs from $(basename "$base").out:"
    diff -u --label expected --label actual <(split_fields "$base.out") <(split_fields "$work/out") | head -60
    failed=1
  fi
  if ! cmp -s "$work/err" "$expected_err"; then
    echo "$how: standard error differs:"
    diff -u --label expected --label actual "$expected_err" "$work/err"
    failed=1
  fi
  if [ "$status" != "$expected_status" ]; then
    echo "$how: exit status $status, expected $expected_status"
    failed=1
  fi
}

"${emulator[@]}" "$sim" "$script" >"$work/out" 2>"$work/err"
check "as argument" $?
"${emulator[@]}" "$sim" <"$script" >"$work/out" 2>"$work/err"
check "on stdin" $?
exit $failed

#!/usr/bin/env bash
# A script that cannot be opened: one line on stderr naming it and the reason, status 2, no output.
# Usage: cannot_open.sh [--emulator EMULATOR]... QUARNIX_SIM
set -u
. "$(dirname "$0")/../support/emulator.sh"
sim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

expect() {
  local path=$1 reason=$2 status
  "${emulator[@]}" "$sim" "$path" >"$work/out" 2>"$work/err"
  status=$?
  local wanted="quarnix-sim: cannot open '$path': $reason"
  if [ "$status" -ne 2 ] || [ -s "$work/out" ] || [ "$(cat "$work/err")" != "$wanted" ]; then
    echo "for $path: status $status, stdout $(wc -c <"$work/out") bytes, stderr:"
    cat "$work/err"
    echo "expected status 2, no output and: $wanted"
    failed=1
  fi
}

expect "$work/absent.qsim" "No such file or directory"
expect "$work" "Is a directory"
exit $failed

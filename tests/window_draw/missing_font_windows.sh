#!/usr/bin/env bash
# The Windows build's missing font: the program alone in a folder, with no fonts folder beside
# it and no Arial in the system (as under Wine). A screenshot is then that line's error, naming
# both places looked in, status 2, and what ran before it stays printed.
# Usage: missing_font_windows.sh WINE_RUN QUARNIX_SIM.exe
set -u
run=$1
sim=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$sim" "$work/quarnix-sim.exe"
printf 'loadgame\ndraws\nscreenshot x.png\ndraws\n' |
  (cd "$work" && "$run" "$work/quarnix-sim.exe" >"$work/out" 2>"$work/err")
status=$?
failed=0
# Wine shows the root of the file system as drive Z:.
beside="Z:${work//\//\\}\\fonts\\LiberationSans-BoldItalic.ttf"
expected="quarnix-sim: line 3: no bold italic \"Arial\" font found: neither 'C:\\windows\\Fonts\\arialbi.ttf' nor '$beside' is there; unpack the whole zip again, fonts folder included"
if [ "$(cat "$work/err")" != "$expected" ]; then
  echo "standard error:"; cat "$work/err"; echo "expected:"; echo "$expected"; failed=1
fi
if [ "$status" != 2 ]; then
  echo "exit status $status, expected 2"; failed=1
fi
if [ "$(cat "$work/out")" != '{"draws":0}' ]; then
  echo "standard output:"; cat "$work/out"; failed=1
fi
if [ -e "$work/x.png" ]; then
  echo "a picture was written"; failed=1
fi
exit $failed

#!/usr/bin/env bash
# A screenshot with no usable font is that line's error, in the console's form, status 2, and
# what ran before it stays printed. The Linux program finds no font through a fontconfig that
# knows none; the Windows build's (a .exe) runs alone in a folder, with no fonts folder beside it
# and no Arial in the system (as under Wine), and its error names both places it looked in.
# Usage: missing_font.sh [--emulator EMULATOR]... QUARNIX_SIM
set -u
. "$(dirname "$0")/../support/emulator.sh"
sim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case $sim in
*.exe)
  cp "$sim" "$work/quarnix-sim.exe"
  sim=$work/quarnix-sim.exe
  # Wine shows the root of the file system as drive Z:.
  beside="Z:${work//\//\\}\\fonts\\LiberationSans-BoldItalic.ttf"
  expected="quarnix-sim: line 3: no bold italic \"Arial\" font found: neither 'C:\\windows\\Fonts\\arialbi.ttf' nor '$beside' is there; unpack the whole zip again, fonts folder included"
  ;;
*)
  # A font configuration that knows no fonts at all.
  cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/cache</cachedir></fontconfig>
CONF
  export FONTCONFIG_FILE=$work/fonts.conf
  expected='quarnix-sim: line 3: no bold italic "Arial" or metric-compatible font found; install the Debian package fonts-liberation2'
  ;;
esac
printf 'loadgame\ndraws\nscreenshot x.png\ndraws\n' |
  (cd "$work" && "${emulator[@]}" "$sim" >"$work/out" 2>"$work/err")
status=$?
failed=0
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

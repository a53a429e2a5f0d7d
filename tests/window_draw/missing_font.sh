#!/usr/bin/env bash
# A screenshot with no usable font is that line's error, in the console's form, status 2, and
# what ran before it stays printed.
# Usage: missing_font.sh QUARNIX_SIM
set -u
sim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A font configuration that knows no fonts at all.
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/cache</cachedir></fontconfig>
CONF
printf 'loadgame\ndraws\nscreenshot %s/x.png\ndraws\n' "$work" |
  FONTCONFIG_FILE=$work/fonts.conf "$sim" >"$work/out" 2>"$work/err"
status=$?
failed=0
expected='quarnix-sim: line 3: no bold italic "Arial" or metric-compatible font found; install the Debian package fonts-liberation2'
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

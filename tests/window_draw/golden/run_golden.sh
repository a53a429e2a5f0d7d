#!/usr/bin/env bash
# Runs one console script that ends in "screenshot NAME.png" with no display at all, and
# compares the picture pixel by pixel with the golden NAME.png beside the script. On a
# difference the picture and a diff image (differing pixels red over a dimmed copy of the
# golden one) are kept in OUTDIR, and the first differing pixel is reported.
# Usage: run_golden.sh [--emulator EMULATOR]... QUARNIX_SIM PNG_COMPARE SCRIPT.qsim OUTDIR
# To rewrite the golden pictures after a deliberate change: tests/window_draw/golden/refresh.sh BUILD_DIR
set -u
. "$(dirname "$0")/../../support/emulator.sh"

# The script runs in a folder of its own, so every path is made absolute first.
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
sim=$(absolute "$1")
compare=$(absolute "$2")
script=$(absolute "$3")
outdir=$4
name=$(basename "${script%.qsim}")
golden=${script%.qsim}.png

mkdir -p "$outdir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# No display: the pictures are drawn offscreen.
if ! (cd "$work" &&
  env -u DISPLAY -u WAYLAND_DISPLAY "${emulator[@]}" "$sim" "$script" >"$work/out" 2>"$work/err"); then
  echo "$name: quarnix-sim failed:"
  cat "$work/err"
  exit 1
fi
if [ ! -f "$work/$name.png" ]; then
  echo "$name: the script wrote no $name.png"
  exit 1
fi
rm -f "$outdir/$name.png" "$outdir/$name.diff.png"
if ! "${emulator[@]}" "$compare" "$work/$name.png" "$golden" "$outdir/$name.diff.png"; then
  cp "$work/$name.png" "$outdir/$name.png"
  echo "$name: picture kept as $outdir/$name.png"
  exit 1
fi

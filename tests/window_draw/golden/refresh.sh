#!/usr/bin/env bash
# Rewrites the golden pictures from their scripts with the quarnix-sim of BUILD_DIR, and the
# glyph table and the window's pictures (window_start_screen.png, busy_level.png, which the
# browser's tests compare the page with) with its window_draw_tests. Look at every picture that
# changed before committing it.
# The pictures depend on the fonts' files and their rasteriser; these were made on Debian 12
# with fonts-liberation2 2.1.5-1 (LiberationSans-BoldItalic.ttf for the labels),
# fonts-dejavu-core 2.37-6 (DejaVuSans.ttf, the desktop's sans-serif, for the buttons),
# libfreetype6 2.12.1 and libsdl2-ttf 2.20.1.
# Usage: tests/window_draw/golden/refresh.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: refresh.sh BUILD_DIR}" && pwd)
sim=$build/tools/sim/quarnix-sim
here=$(cd "$(dirname "$0")" && pwd)
[ -x "$sim" ] || { echo "refresh.sh: no $sim; build the quarnix-sim target first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for script in "$here"/*.qsim; do
  name=$(basename "${script%.qsim}")
  (cd "$work" && "$sim" "$script" >/dev/null)
  if cmp -s "$work/$name.png" "$here/$name.png"; then
    echo "$name.png: unchanged"
  else
    cp "$work/$name.png" "$here/$name.png"
    echo "$name.png: rewritten"
  fi
done

# The glyph table and the window's pictures: window_draw_tests writes those of its run into the
# build tree, whether or not they match the ones here.
tests=$build/tests/window_draw/window_draw_tests
[ -x "$tests" ] || { echo "refresh.sh: no $tests; build the window_draw_tests target first" >&2; exit 2; }
"$tests" --gtest_filter='GoldenGlyphs.*:*GoldenWindowPictures.*' >/dev/null || true
for file in glyphs.txt window_start_screen.png busy_level.png; do
  if cmp -s "$build/tests/window_draw/golden_out/$file" "$here/$file"; then
    echo "$file: unchanged"
  else
    cp "$build/tests/window_draw/golden_out/$file" "$here/$file"
    echo "$file: rewritten"
  fi
done

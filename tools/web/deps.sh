#!/usr/bin/env bash
# Builds the libraries of the browser build with Debian's emscripten, from Debian's own source
# packages of the versions the Linux build uses, once, into a cache folder outside the clone,
# and reuses it.
# Usage: tools/web/deps.sh           build the folder unless it is there
#        tools/web/deps.sh --tests   the same, and GoogleTest and the JSON library in the folder
#                                    (the web preset's tests and console; ./test)
#        tools/web/deps.sh --prefix  only name the folder (which ./test passes to CMake as
#                                    QUARNIX_WEB_PREFIX)
# Everything is linked statically into the programs, so the folder holds static libraries only.
set -Eeuo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
toolchain=$root/cmake/emscripten.cmake
freetype_patch=$here/freetype-ftgrays-dda.patch
. "$root/tools/cross_libraries.sh"
quarnix_system=browser
quarnix_for="the browser"
quarnix_script=tools/web/deps.sh

# emscripten's own tools are node programs that need Debian's node modules; a node other than
# Debian's (first on PATH) does not look for them there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Besides the libraries' versions, the folder's key names emscripten's and its compiler's.
quarnix_folder_stem=web
quarnix_recipe=("$here/deps.sh" "$toolchain" "$freetype_patch")
key_lines() {
  local pkg
  for pkg in emscripten binaryen; do
    echo "$pkg $(installed_version "$pkg")"
  done
  emcc --version 2>/dev/null | head -1
}

quarnix_options "usage: tools/web/deps.sh [--tests|--prefix]" "$@"

. "$root/tools/deps.sh"
if [ $tests = yes ]; then
  quarnix_deps "${QUARNIX_WEB_DEPS[@]}" "${QUARNIX_WEB_TEST_DEPS[@]}"
else
  quarnix_deps "${QUARNIX_WEB_DEPS[@]}"
fi
command -v emcmake >/dev/null || fail "emcmake is missing though emscripten is installed; reinstall the Debian package emscripten"

prefix=$(quarnix_folder)
jobs=$(nproc 2>/dev/null || echo 2)
quarnix_configure=(emcmake cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQUARNIX_WEB_PREFIX="$prefix")
# The tests throw and catch; a page has no threads.
quarnix_tests_part_options=(-DCMAKE_CXX_FLAGS=-fexceptions -Dgtest_disable_pthreads=ON)

quarnix_built_or_lock

quarnix_read_versions

quarnix_start_build "building the browser libraries (SDL2 ${upstream[libsdl2]}, FreeType ${upstream[freetype]}, HarfBuzz ${upstream[harfbuzz]}, SDL2_ttf ${upstream[libsdl2-ttf]}, SDL2_image ${upstream[libsdl2-image]}, emscripten $(installed_version emscripten)) into $prefix; once, a few minutes"

# No threads (a page would need cross-origin isolation for them), and none of the subsystems the
# game leaves alone: no sound, no game controllers, no sensors, no battery.
quarnix_cmake_build SDL2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
  -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF
step="checking SDL2's configuration"
for disabled in SDL_THREADS_DISABLED SDL_AUDIO_DISABLED SDL_JOYSTICK_DISABLED SDL_HAPTIC_DISABLED \
  SDL_SENSOR_DISABLED SDL_POWER_DISABLED; do
  grep -q "^#define $disabled 1" "$prefix/include/SDL2/SDL_config.h"
done
# The curves flattened as on x86-64, so that glyphs come out as on Linux (the patch says why).
# FreeType 2.12 (Debian 12) chooses by processor and needs the patch; 2.13 (Debian 13) takes
# that way wherever it has 64-bit integers, wasm32 among them, and has no such choice to patch.
step="patching FreeType's rasteriser"
freetype_patched=no
if grep -q 'define BEZIER_USE_DDA' "$(src freetype)/src/smooth/ftgrays.c"; then
  run patch -d "$(src freetype)" -p1 --forward --no-backup-if-mismatch -i "$freetype_patch"
  freetype_patched=yes
fi
quarnix_build_text_and_images

# What went in, for the notices and for anyone looking.
step="recording the versions"
{
  quarnix_record_sources
  echo "emscripten $(installed_version emscripten) ($(emcc --version | head -1))"
  if [ $freetype_patched = yes ]; then
    echo "freetype patched with $(basename "$freetype_patch")"
  else
    echo "freetype as it is: it flattens curves the x86-64 way on wasm32 of itself"
  fi
  echo "built in $((SECONDS - started)) s on $jobs cores: ${timings[*]}"
} >"$prefix/versions.txt"
cp "$freetype_patch" "$prefix/"
quarnix_copy_licences
# SDL2_image writes PNG with miniz, which it carries too: its notice is at the end of the file.
sed -n '/This is free and unencumbered software/,/unlicense.org/p' "$(carried miniz.h)" \
  >"$prefix/licenses/miniz.txt"
[ -s "$prefix/licenses/miniz.txt" ]

quarnix_finish_build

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

# The source packages, by the binary package of each that the Linux build installs: their
# versions are read from it, so that the browser runs the library code the Linux build runs.
declare -A binary=([libsdl2]=libsdl2-dev [freetype]=libfreetype-dev [harfbuzz]=libharfbuzz-dev
  [libsdl2-ttf]=libsdl2-ttf-dev [libsdl2-image]=libsdl2-image-dev)
order=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image)

# emscripten's own tools are node programs that need Debian's node modules; a node other than
# Debian's (first on PATH) does not look for them there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

say() { echo "quarnix: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

installed_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null; }
source_version() { dpkg-query -W -f='${source:Version}' "${binary[$1]}" 2>/dev/null; }
# The version as upstream numbers it: no epoch, no Debian revision.
upstream_version() {
  local version
  version=$(source_version "$1")
  version=${version#*:}
  echo "${version%-*}"
}

# The folder's name: every version that goes into it, emscripten's and its compiler's, and this
# recipe's.
key() {
  {
    local pkg
    for pkg in "${order[@]}"; do
      echo "$pkg $(source_version "$pkg")"
    done
    for pkg in emscripten binaryen; do
      echo "$pkg $(installed_version "$pkg")"
    done
    emcc --version 2>/dev/null | head -1
    cat "$here/deps.sh" "$root/tools/debian_sources.sh" "$toolchain" "$freetype_patch"
  } | sha256sum | cut -c1-12
}

cache=${XDG_CACHE_HOME:-$HOME/.cache}/quarnix

tests=no
case "${1:-}" in
--prefix)
  echo "$cache/web-$(key)"
  exit 0
  ;;
--tests) tests=yes ;;
"") ;;
*) fail "usage: tools/web/deps.sh [--tests|--prefix]" ;;
esac
[ $# -le 1 ] || fail "usage: tools/web/deps.sh [--tests|--prefix]"

. "$root/tools/deps.sh"
. "$root/tools/debian_sources.sh"
if [ $tests = yes ]; then
  quarnix_deps "${QUARNIX_WEB_DEPS[@]}" "${QUARNIX_WEB_TEST_DEPS[@]}"
else
  quarnix_deps "${QUARNIX_WEB_DEPS[@]}"
fi
command -v emcmake >/dev/null || fail "emcmake is missing though emscripten is installed; reinstall the Debian package emscripten"

prefix=$cache/web-$(key)
jobs=$(nproc 2>/dev/null || echo 2)

# The tests' part of the folder: GoogleTest built with the same toolchain and C++ exceptions (the
# tests throw and catch), and the JSON library's headers (it is headers and a CMake package only,
# so the machine's own copy serves). It is rebuilt when either version changes; .tests-complete
# names the versions it holds.
tests_part() {
  local want have
  want="googletest $(installed_version googletest), nlohmann-json $(installed_version nlohmann-json3-dev)"
  have=$(cat "$prefix/.tests-complete" 2>/dev/null || true)
  [ "$have" = "$want" ] && return 0
  [ -w "$prefix" ] || fail "the browser libraries in $prefix lack the tests' part and cannot be written; run tools/web/deps.sh --tests as their owner"
  local work=$prefix.tests-build log=$prefix.tests.log
  rm -rf "$work"
  : >"$log"
  say "building GoogleTest for the browser into $prefix"
  if ! emcmake cmake -S /usr/src/googletest -B "$work" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQUARNIX_WEB_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS=-fexceptions -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
    -Dgtest_disable_pthreads=ON >>"$log" 2>&1 ||
    ! cmake --build "$work" -j "$jobs" >>"$log" 2>&1 || ! cmake --install "$work" >>"$log" 2>&1; then
    fail "building GoogleTest for the browser failed; the log is $log"
  fi
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  rm -rf "$prefix/include/nlohmann" "$prefix/share/cmake/nlohmann_json"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  rm -rf "$work"
  echo "$want" >"$prefix/.tests-complete"
}

if [ -f "$prefix/.complete" ]; then
  [ $tests = no ] || tests_part
  exit 0
fi

mkdir -p "$cache"
# Two builds that start together build the folder once.
exec 8>"$prefix.lock"
flock 8
if [ -f "$prefix/.complete" ]; then
  [ $tests = no ] || tests_part
  exit 0
fi

declare -A version upstream
for pkg in "${order[@]}"; do
  version[$pkg]=$(source_version "$pkg")
  upstream[$pkg]=$(upstream_version "$pkg")
  [ -n "${version[$pkg]}" ] || fail "${binary[$pkg]} is not installed; the browser build takes its version from it: apt-get install ${binary[$pkg]}"
done

# Installed straight into the folder, since package files keep the paths they were installed
# to; the folder counts only once .complete is written at the end.
work=$prefix.build
log=$prefix.log
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
: >"$log"
say "building the browser libraries (SDL2 ${upstream[libsdl2]}, FreeType ${upstream[freetype]}, HarfBuzz ${upstream[harfbuzz]}, SDL2_ttf ${upstream[libsdl2-ttf]}, SDL2_image ${upstream[libsdl2-image]}, emscripten $(installed_version emscripten)) into $prefix; once, a few minutes"
started=$SECONDS

step=""
trap 'say "building the browser libraries failed while $step; the log is $log"; rm -rf "$prefix"' ERR
run() { "$@" >>"$log" 2>&1; }

step="fetching the sources with apt-get source"
wanted=()
for pkg in "${order[@]}"; do
  wanted+=("$pkg=${version[$pkg]}")
done
quarnix_fetch_sources "$work" "$log" "${wanted[@]}"

src() { echo "${quarnix_source_dir[$1]}"; }

# How long each library took, for versions.txt.
timings=()
cmake_build() {
  local name=$1 dir=$2 begun=$SECONDS
  shift 2
  step="building $name"
  run emcmake cmake -S "$dir" -B "$work/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQUARNIX_WEB_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "$@"
  run cmake --build "$work/build-$name" -j "$jobs"
  run cmake --install "$work/build-$name"
  timings+=("$name $((SECONDS - begun)) s")
}

# No threads (a page would need cross-origin isolation for them), and none of the subsystems the
# game leaves alone: no sound, no game controllers, no sensors, no battery.
cmake_build SDL2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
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
cmake_build FreeType "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# Debian's SDL2_ttf lays text out with HarfBuzz (its kerning and advances), and FreeType without
# it: so here too, or the captions' letters would stand a pixel apart from Linux's.
cmake_build HarfBuzz "$(src harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
  -DHB_HAVE_GRAPHITE2=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
cmake_build SDL2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
  -DSDL2TTF_SAMPLES=OFF
# XPM decodes the sprites; PNG with the stb backend reads pictures without libpng and writes
# them with the encoder built into SDL2_image (miniz). So its only third-party code is what it
# carries itself (stb_image, miniz), as VENDORED tells its package file, which then asks for no
# libpng (with VENDORED off, that of 2.6 and of 2.8 asks for libpng whatever reads PNG). None of
# these formats has a library for VENDORED to build: one that had would stop the configure, since
# Debian's sources leave external/ out.
image_formats=()
for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XV; do
  image_formats+=("-DSDL2IMAGE_$format=OFF")
done
cmake_build SDL2_image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_XPM=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_PNG_SAVE=ON "${image_formats[@]}"
# What went in, for the notices and for anyone looking.
step="recording the versions"
{
  for pkg in "${order[@]}"; do
    if [ "${quarnix_fetched[$pkg]}" = "${version[$pkg]}" ]; then
      echo "$pkg ${version[$pkg]}"
    else
      echo "$pkg ${quarnix_fetched[$pkg]} (the Linux build has ${version[$pkg]})"
    fi
  done
  echo "emscripten $(installed_version emscripten) ($(emcc --version | head -1))"
  if [ $freetype_patched = yes ]; then
    echo "freetype patched with $(basename "$freetype_patch")"
  else
    echo "freetype as it is: it flattens curves the x86-64 way on wasm32 of itself"
  fi
  echo "built in $((SECONDS - started)) s on $jobs cores: ${timings[*]}"
} >"$prefix/versions.txt"
cp "$freetype_patch" "$prefix/"
mkdir -p "$prefix/licenses"
cp "$(src libsdl2)/LICENSE.txt" "$prefix/licenses/SDL2.txt"
cp "$(src libsdl2-ttf)/LICENSE.txt" "$prefix/licenses/SDL2_ttf.txt"
cp "$(src libsdl2-image)/LICENSE.txt" "$prefix/licenses/SDL2_image.txt"
cp "$(src freetype)/docs/FTL.TXT" "$prefix/licenses/FreeType.txt"
cp "$(src harfbuzz)/COPYING" "$prefix/licenses/HarfBuzz.txt"
# SDL2_image reads PNG with stb_image and writes it with miniz, which it carries (at its top or
# in src/): their notices are at the ends of the files.
carried() { find "$(src libsdl2-image)" -name "$1" -print -quit; }
sed -n '/^This software is available under 2 licenses/,$p' "$(carried stb_image.h)" \
  >"$prefix/licenses/stb_image.txt"
[ -s "$prefix/licenses/stb_image.txt" ]
sed -n '/This is free and unencumbered software/,/unlicense.org/p' "$(carried miniz.h)" \
  >"$prefix/licenses/miniz.txt"
[ -s "$prefix/licenses/miniz.txt" ]

trap - ERR
touch "$prefix/.complete"
rm -rf "$work"
say "the browser libraries are in $prefix ($((SECONDS - started)) s)"
[ $tests = no ] || tests_part

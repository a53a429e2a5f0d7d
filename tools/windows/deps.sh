#!/usr/bin/env bash
# Builds the libraries of the Windows build from Debian's own source packages of the versions
# the Linux build uses, once, into a cache folder outside the clone, and reuses it.
# Usage: tools/windows/deps.sh           build the folder unless it is there (./package windows)
#        tools/windows/deps.sh --tests   the same, and what the Windows tests need besides: Wine,
#                                        and GoogleTest and the JSON library in the folder (./test)
#        tools/windows/deps.sh --prefix  only name the folder (which ./test and ./package pass
#                                        to CMake as QUARNIX_WIN64_PREFIX)
# Everything is linked statically into the programs, so the folder holds static libraries only.
set -Eeuo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# The versions are whatever the Linux build has installed, so that both systems run the same
# library code: the upstream versions of Debian 12 and of Debian 13, whose build options below
# both take, and the Debian revision too where the archive serves its source.
declare -A known=([libsdl2]="2.26.5 2.32.4" [freetype]="2.12.1 2.13.3" [harfbuzz]="6.0.0 10.2.0"
  [libsdl2-ttf]="2.20.1 2.24.0" [libsdl2-image]="2.6.3 2.8.8")
# The binary package of each source package that the Linux build installs.
declare -A binary=([libsdl2]=libsdl2-dev [freetype]=libfreetype-dev [harfbuzz]=libharfbuzz-dev
  [libsdl2-ttf]=libsdl2-ttf-dev [libsdl2-image]=libsdl2-image-dev)
order=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image)

say() { echo "quarnix: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

installed_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null; }

# The folder's name: every version that goes into it, the toolchain's, and this recipe's.
key() {
  {
    local pkg
    for pkg in "${order[@]}"; do
      echo "$pkg $(dpkg-query -W -f='${source:Version}' "${binary[$pkg]}" 2>/dev/null)"
    done
    x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -1
    echo "mingw-w64 $(installed_version mingw-w64-x86-64-dev)"
    cat "$here/deps.sh" "$root/tools/debian_sources.sh" "$toolchain"
  } | sha256sum | cut -c1-12
}

cache=${XDG_CACHE_HOME:-$HOME/.cache}/quarnix

tests=no
case "${1:-}" in
--prefix)
  echo "$cache/win64-$(key)"
  exit 0
  ;;
--tests) tests=yes ;;
"") ;;
*) fail "usage: tools/windows/deps.sh [--tests|--prefix]" ;;
esac
[ $# -le 1 ] || fail "usage: tools/windows/deps.sh [--tests|--prefix]"

. "$root/tools/deps.sh"
. "$root/tools/debian_sources.sh"
if [ $tests = yes ]; then
  quarnix_deps "${QUARNIX_WINDOWS_DEPS[@]}" "${QUARNIX_WINDOWS_TEST_DEPS[@]}"
else
  quarnix_deps "${QUARNIX_WINDOWS_DEPS[@]}"
fi

prefix=$cache/win64-$(key)
jobs=$(($(nproc 2>/dev/null || echo 2) < 6 ? $(nproc 2>/dev/null || echo 2) : 6))

# The tests' part of the folder: GoogleTest built with the same toolchain, and the JSON library's
# headers (it is headers and a CMake package only, so the machine's own copy serves). It is
# rebuilt when either version changes; .tests-complete names the versions it holds.
tests_part() {
  local want have
  want="googletest $(installed_version googletest), nlohmann-json $(installed_version nlohmann-json3-dev)"
  have=$(cat "$prefix/.tests-complete" 2>/dev/null || true)
  [ "$have" = "$want" ] && return 0
  [ -w "$prefix" ] || fail "the Windows libraries in $prefix lack the tests' part and cannot be written; run tools/windows/deps.sh --tests as their owner"
  local work=$prefix.tests-build log=$prefix.tests.log
  rm -rf "$work"
  : >"$log"
  say "building GoogleTest for Windows into $prefix"
  if ! cmake -S /usr/src/googletest -B "$work" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQUARNIX_WIN64_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON >>"$log" 2>&1 ||
    ! cmake --build "$work" -j "$jobs" >>"$log" 2>&1 || ! cmake --install "$work" >>"$log" 2>&1; then
    fail "building GoogleTest for Windows failed; the log is $log"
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

declare -A source_version upstream
for pkg in "${order[@]}"; do
  source_version[$pkg]=$(dpkg-query -W -f='${source:Version}' "${binary[$pkg]}")
  upstream[$pkg]=$(quarnix_upstream_of "${source_version[$pkg]}")
  case " ${known[$pkg]} " in
  *" ${upstream[$pkg]} "*) ;;
  *) fail "the Linux build has $pkg ${source_version[$pkg]}, and this script knows how to build only ${known[$pkg]// / and } for Windows; add that version's build options to tools/windows/deps.sh" ;;
  esac
done

# Installed straight into the folder, since package files keep the paths they were installed
# to; the folder counts only once .complete is written at the end.
work=$prefix.build
log=$prefix.log
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
: >"$log"
say "building the Windows libraries (SDL2 ${upstream[libsdl2]}, FreeType ${upstream[freetype]}, HarfBuzz ${upstream[harfbuzz]}, SDL2_ttf ${upstream[libsdl2-ttf]}, SDL2_image ${upstream[libsdl2-image]}) into $prefix; once, a few minutes"

step=""
trap 'say "building the Windows libraries failed while $step; the log is $log"; rm -rf "$prefix"' ERR
run() { "$@" >>"$log" 2>&1; }

step="fetching the sources with apt-get source"
wanted=()
for pkg in "${order[@]}"; do
  wanted+=("$pkg=${source_version[$pkg]}")
done
quarnix_fetch_sources "$work" "$log" "${wanted[@]}"

cmake_build() {
  local name=$1 dir=$2
  shift 2
  step="building $name"
  run cmake -S "$dir" -B "$work/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQUARNIX_WIN64_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "$@"
  run cmake --build "$work/build-$name" -j "$jobs"
  run cmake --install "$work/build-$name"
}

src() { echo "${quarnix_source_dir[$1]}"; }

cmake_build SDL2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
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
# What went in, for the package's notices and for anyone looking.
step="recording the versions"
{
  for pkg in "${order[@]}"; do
    if [ "${quarnix_fetched[$pkg]}" = "${source_version[$pkg]}" ]; then
      echo "$pkg ${quarnix_fetched[$pkg]}"
    else
      echo "$pkg ${quarnix_fetched[$pkg]} (the Linux build has ${source_version[$pkg]})"
    fi
  done
  x86_64-w64-mingw32-g++-posix --version | head -1
} >"$prefix/versions.txt"
mkdir -p "$prefix/licenses"
cp "$(src libsdl2)/LICENSE.txt" "$prefix/licenses/SDL2.txt"
cp "$(src libsdl2-ttf)/LICENSE.txt" "$prefix/licenses/SDL2_ttf.txt"
cp "$(src libsdl2-image)/LICENSE.txt" "$prefix/licenses/SDL2_image.txt"
cp "$(src freetype)/docs/FTL.TXT" "$prefix/licenses/FreeType.txt"
cp "$(src harfbuzz)/COPYING" "$prefix/licenses/HarfBuzz.txt"
# SDL2_image reads PNG with stb_image, which it carries (at its top in 2.6, in src/ in 2.8): its
# notice is at the end of the file.
stb_image=$(src libsdl2-image)/stb_image.h
[ -f "$stb_image" ] || stb_image=$(src libsdl2-image)/src/stb_image.h
sed -n '/^This software is available under 2 licenses/,$p' "$stb_image" \
  >"$prefix/licenses/stb_image.txt"
[ -s "$prefix/licenses/stb_image.txt" ]

trap - ERR
touch "$prefix/.complete"
rm -rf "$work"
say "the Windows libraries are in $prefix"
[ $tests = no ] || tests_part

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
. "$root/tools/cross_libraries.sh"
quarnix_system=Windows
quarnix_for=Windows
quarnix_script=tools/windows/deps.sh

# The upstream versions of Debian 12 and of Debian 13, whose build options below both take; the
# Debian revision is the Linux build's too where the archive serves its source.
declare -A known=([libsdl2]="2.26.5 2.32.4" [freetype]="2.12.1 2.13.3" [harfbuzz]="6.0.0 10.2.0"
  [libsdl2-ttf]="2.20.1 2.24.0" [libsdl2-image]="2.6.3 2.8.8")

# Besides the libraries' versions, the folder's key names the toolchain's.
quarnix_folder_stem=win64
quarnix_recipe=("$here/deps.sh" "$toolchain")
key_lines() {
  x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -1
  echo "mingw-w64 $(installed_version mingw-w64-x86-64-dev)"
}

quarnix_options "usage: tools/windows/deps.sh [--tests|--prefix]" "$@"

. "$root/tools/deps.sh"
if [ $tests = yes ]; then
  quarnix_deps "${QUARNIX_WINDOWS_DEPS[@]}" "${QUARNIX_WINDOWS_TEST_DEPS[@]}"
else
  quarnix_deps "${QUARNIX_WINDOWS_DEPS[@]}"
fi

prefix=$(quarnix_folder)
jobs=$(($(nproc 2>/dev/null || echo 2) < 6 ? $(nproc 2>/dev/null || echo 2) : 6))
quarnix_configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQUARNIX_WIN64_PREFIX="$prefix")
quarnix_tests_part_options=()

quarnix_built_or_lock

quarnix_read_versions
for pkg in "${quarnix_order[@]}"; do
  case " ${known[$pkg]} " in
  *" ${upstream[$pkg]} "*) ;;
  *) fail "the Linux build has $pkg ${version[$pkg]}, and this script knows how to build only ${known[$pkg]// / and } for Windows; add that version's build options to tools/windows/deps.sh" ;;
  esac
done

quarnix_start_build "building the Windows libraries (SDL2 ${upstream[libsdl2]}, FreeType ${upstream[freetype]}, HarfBuzz ${upstream[harfbuzz]}, SDL2_ttf ${upstream[libsdl2-ttf]}, SDL2_image ${upstream[libsdl2-image]}) into $prefix; once, a few minutes"

quarnix_cmake_build SDL2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
quarnix_build_text_and_images

# What went in, for the package's notices and for anyone looking.
step="recording the versions"
{
  quarnix_record_sources
  x86_64-w64-mingw32-g++-posix --version | head -1
} >"$prefix/versions.txt"
quarnix_copy_licences

quarnix_finish_build

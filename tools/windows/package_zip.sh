#!/usr/bin/env bash
# Packs the Windows build into OUT_DIR/quarnix-VERSION-win64.zip: quarnix.exe (which has every
# library built in, so no DLL goes beside it), the fallback fonts, the licence texts of all that
# is in it, and a README for players. The same build and sources give the same zip.
# Usage: tools/windows/package_zip.sh BUILD_DIR OUT_DIR   (./package windows calls it)
set -euo pipefail
export TZ=UTC

build=$(cd "${1:?usage: package_zip.sh BUILD_DIR OUT_DIR}" && pwd)
out=${2:?usage: package_zip.sh BUILD_DIR OUT_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/zip_parts.sh"

[ -f "$build/CMakeCache.txt" ] || fail "$build is not a configured Windows build; run ./package windows"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
libraries=$(sed -n 's/^QUARNIX_WIN64_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[ -n "$version" ] && [ -d "$libraries/licenses" ] ||
  fail "$build is not a configured Windows build; run ./package windows"
exe=$build/bin/quarnix.exe
[ -f "$exe" ] || fail "no $exe; run ./package windows"

name=quarnix-$version-win64
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
top=$work/$name
mkdir -p "$top/fonts" "$top/licenses"

# The last commit's time stands for the build's: in the program's header (strip writes it
# there) and on every file, which go in in one order; the same sources give the same zip.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null ||
  date +%s)}
x86_64-w64-mingw32-strip -o "$top/quarnix.exe" "$exe"
cp "$build"/bin/fonts/*.ttf "$top/fonts/"
sed "s/@VERSION@/$version/" "$root/packaging/windows/README.txt" >"$top/README.txt"
cp "$root/LICENSE" "$top/licenses/Quarnix.txt"
cp "$libraries"/licenses/*.txt "$top/licenses/"
copy_font_licences "$build" QUARNIX_FALLBACK_FONTS "fallback fonts" "./package windows" "$top/licenses"
# The C runtime's start-up code and winpthreads, linked in from MinGW-w64.
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$top/licenses/MinGW-w64-runtime.txt"

write_zip --crlf "$work" "$name" "$out"

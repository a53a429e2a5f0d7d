#!/usr/bin/env bash
# Packs the browser build's page into OUT_DIR/quarnix-VERSION-web.zip: index.html, quarnix.js,
# quarnix.wasm, the fonts' quarnix.data, the icon quarnix.png, the manifest with its two icons and
# the service worker (the build's list of the page's files, app/web/page.cmake), the licence texts
# of all that is in them, and a README for whoever hosts it. The same build and sources give the
# same zip.
# Usage: tools/web/package_zip.sh BUILD_DIR OUT_DIR   (./package web calls it)
set -euo pipefail
export TZ=UTC

build=$(cd "${1:?usage: package_zip.sh BUILD_DIR OUT_DIR}" && pwd)
out=${2:?usage: package_zip.sh BUILD_DIR OUT_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/zip_parts.sh"

[ -f "$build/CMakeCache.txt" ] || fail "$build is not a configured browser build; run ./package web"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
libraries=$(sed -n 's/^QUARNIX_WEB_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[ -n "$version" ] && [ -d "$libraries/licenses" ] ||
  fail "$build is not a configured browser build; run ./package web"
# The service worker lists the page's files with their hashes: the zip carries exactly those.
read -r -a files <<<"$(sed -n 's/^QUARNIX_PAGE_FILES:INTERNAL=//p' "$build/CMakeCache.txt" | tr ';' ' ')"
[ "${#files[@]}" -gt 0 ] || fail "$build names no page files; configure it again: run ./package web"
page=$build/page
for file in "${files[@]}"; do
  [ -f "$page/$file" ] || fail "no $page/$file; run ./package web"
done

name=quarnix-$version-web
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
top=$work/$name
mkdir -p "$top/licenses"

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null ||
  date +%s)}
for file in "${files[@]}"; do
  cp "$page/$file" "$top/"
done
sed "s/@VERSION@/$version/g" "$root/packaging/web/README.txt" >"$top/README.txt"
cp "$root/LICENSE" "$top/licenses/Quarnix.txt"
# SDL2, FreeType, HarfBuzz, SDL2_ttf, SDL2_image and what SDL2_image carries (miniz, stb_image),
# as tools/web/deps.sh took them from Debian's source packages.
cp "$libraries"/licenses/*.txt "$top/licenses/"
copy_font_licences "$build" QUARNIX_PAGE_FONTS "page fonts" "./package web" "$top/licenses"
# emscripten's runtime linked in: its JavaScript, musl, libc++, libc++abi and the allocator.
[ -f /usr/share/doc/emscripten/copyright ] ||
  fail "no /usr/share/doc/emscripten/copyright; reinstall the Debian package emscripten"
cp /usr/share/doc/emscripten/copyright "$top/licenses/emscripten.txt"

write_zip "$work" "$name" "$out"

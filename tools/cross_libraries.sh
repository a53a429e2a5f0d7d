# What tools/windows/deps.sh and tools/web/deps.sh share: the libraries' source packages and
# their versions, the folder's lock and .complete marker, one library's build and the libraries
# that both systems build alike, the tests' part of the folder, the licences and the record of
# what went in. Sourced by both, with the source fetching (debian_sources.sh); what differs
# between the two systems stays in each script, which sets, before it calls these:
#   quarnix_system              the build's name in messages: "the $quarnix_system libraries"
#   quarnix_for                 the same after "for": "GoogleTest for $quarnix_for"
#   quarnix_script              the script as a user runs it ("tools/windows/deps.sh")
#   quarnix_configure           the command that configures one CMake project for the system,
#                               with its toolchain file and the folder (an array)
#   quarnix_tests_part_options  what GoogleTest is configured with besides (an array)
#   quarnix_folder_stem         the folder's name before its key ("win64")
#   quarnix_recipe              the script's files, for the folder's key (an array)
#   prefix, jobs                the folder (quarnix_folder names it), and a build's jobs
# and defines key_lines, which prints what else goes into the key; quarnix_options sets tests.
. "$(dirname "${BASH_SOURCE[0]}")/debian_sources.sh"

# The source packages, by the binary package of each that the Linux build installs: their
# versions are read from it, so that the other system runs the library code that Linux runs.
declare -A quarnix_binary=([libsdl2]=libsdl2-dev [freetype]=libfreetype-dev
  [harfbuzz]=libharfbuzz-dev [libsdl2-ttf]=libsdl2-ttf-dev [libsdl2-image]=libsdl2-image-dev)
quarnix_order=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image)
# The recipe's files that both scripts share, for the folders' keys.
quarnix_shared_recipe=("${BASH_SOURCE[0]}" "$(dirname "${BASH_SOURCE[0]}")/debian_sources.sh")

say() { echo "quarnix: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

installed_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null; }
source_version() { dpkg-query -W -f='${source:Version}' "${quarnix_binary[$1]}" 2>/dev/null; }

# The folder: its stem and a key that names every version that goes into it (the libraries',
# and the script's key_lines) and every file of its recipe, so that a change of any of them
# builds a folder of its own, in the user's cache.
quarnix_folder() {
  local key
  key=$({
    local pkg
    for pkg in "${quarnix_order[@]}"; do
      echo "$pkg $(source_version "$pkg")"
    done
    key_lines
    cat "${quarnix_recipe[@]}" "${quarnix_shared_recipe[@]}"
  } | sha256sum | cut -c1-12)
  echo "${XDG_CACHE_HOME:-$HOME/.cache}/quarnix/$quarnix_folder_stem-$key"
}

# quarnix_options USAGE ARGUMENTS...: sets tests to yes for --tests; prints the folder and ends
# the script for --prefix.
quarnix_options() {
  local usage=$1
  shift
  tests=no
  case "${1:-}" in
  --prefix)
    quarnix_folder
    exit 0
    ;;
  --tests) tests=yes ;;
  "") ;;
  *) fail "$usage" ;;
  esac
  [ $# -le 1 ] || fail "$usage"
}

# The tests' part of the folder: GoogleTest built with the system's toolchain, and the JSON
# library's headers (it is headers and a CMake package only, so the machine's own copy serves).
# It is rebuilt when either version changes; .tests-complete names the versions it holds.
quarnix_tests_part() {
  local want have
  want="googletest $(installed_version googletest), nlohmann-json $(installed_version nlohmann-json3-dev)"
  have=$(cat "$prefix/.tests-complete" 2>/dev/null || true)
  [ "$have" = "$want" ] && return 0
  [ -w "$prefix" ] || fail "the $quarnix_system libraries in $prefix lack the tests' part and cannot be written; run $quarnix_script --tests as their owner"
  local work=$prefix.tests-build log=$prefix.tests.log
  rm -rf "$work"
  : >"$log"
  say "building GoogleTest for $quarnix_for into $prefix"
  if ! "${quarnix_configure[@]}" -S /usr/src/googletest -B "$work" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
    "${quarnix_tests_part_options[@]}" >>"$log" 2>&1 ||
    ! cmake --build "$work" -j "$jobs" >>"$log" 2>&1 || ! cmake --install "$work" >>"$log" 2>&1; then
    fail "building GoogleTest for $quarnix_for failed; the log is $log"
  fi
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  rm -rf "$prefix/include/nlohmann" "$prefix/share/cmake/nlohmann_json"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  rm -rf "$work"
  echo "$want" >"$prefix/.tests-complete"
}

# Ends the script when the folder is built already (adding the tests' part if asked); otherwise
# returns holding the folder's lock, so that two builds that start together build it once.
quarnix_built_or_lock() {
  if [ -f "$prefix/.complete" ]; then
    [ "$tests" = no ] || quarnix_tests_part
    exit 0
  fi
  mkdir -p "$(dirname "$prefix")"
  exec 8>"$prefix.lock"
  flock 8
  if [ -f "$prefix/.complete" ]; then
    [ "$tests" = no ] || quarnix_tests_part
    exit 0
  fi
}

# Reads the Linux build's version of each source package into version[] and upstream[].
declare -gA version upstream
quarnix_read_versions() {
  local pkg
  for pkg in "${quarnix_order[@]}"; do
    version[$pkg]=$(source_version "$pkg")
    [ -n "${version[$pkg]}" ] || fail "${quarnix_binary[$pkg]} is not installed; the $quarnix_system build takes its version from it: apt-get install ${quarnix_binary[$pkg]}"
    upstream[$pkg]=$(quarnix_upstream_of "${version[$pkg]}")
  done
}

# quarnix_start_build MESSAGE: says MESSAGE, empties the folder and the work folder beside it and
# fetches the sources.
# The libraries are installed straight into the folder, since package files keep the paths they
# were installed to; the folder counts only once quarnix_finish_build marks it complete. A failing
# step names itself ($step) and leaves no folder behind.
quarnix_start_build() {
  work=$prefix.build
  log=$prefix.log
  rm -rf "$work" "$prefix"
  mkdir -p "$work" "$prefix"
  : >"$log"
  say "$1"
  started=$SECONDS
  step=""
  trap 'say "building the $quarnix_system libraries failed while $step; the log is $log"; rm -rf "$prefix"' ERR
  step="fetching the sources with apt-get source"
  local wanted=() pkg
  for pkg in "${quarnix_order[@]}"; do
    wanted+=("$pkg=${version[$pkg]}")
  done
  quarnix_fetch_sources "$work" "$log" "${wanted[@]}"
}

run() { "$@" >>"$log" 2>&1; }
src() { echo "${quarnix_source_dir[$1]}"; }

# quarnix_cmake_build NAME SOURCE_DIR OPTIONS...: one library, static and optimised, into the
# folder; timings[] keeps how long each took.
timings=()
quarnix_cmake_build() {
  local name=$1 dir=$2 begun=$SECONDS
  shift 2
  step="building $name"
  run "${quarnix_configure[@]}" -S "$dir" -B "$work/build-$name" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "$@"
  run cmake --build "$work/build-$name" -j "$jobs"
  run cmake --install "$work/build-$name"
  timings+=("$name $((SECONDS - begun)) s")
}

# The libraries on top of SDL2, built alike for both systems.
quarnix_build_text_and_images() {
  quarnix_cmake_build FreeType "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  # Debian's SDL2_ttf lays text out with HarfBuzz (its kerning and advances), and FreeType
  # without it: so here too, or the captions' letters would stand a pixel apart from Linux's.
  quarnix_cmake_build HarfBuzz "$(src harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_ICU=OFF -DHB_HAVE_GRAPHITE2=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_UTILS=OFF
  quarnix_cmake_build SDL2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DSDL2TTF_SAMPLES=OFF
  # XPM decodes the sprites; PNG with the stb backend reads pictures without libpng and writes
  # them with the encoder built into SDL2_image (miniz). So its only third-party code is what it
  # carries itself (stb_image, miniz), as VENDORED tells its package file, which then asks for no
  # libpng (with VENDORED off, that of 2.6 and of 2.8 asks for libpng whatever reads PNG). None
  # of these formats has a library for VENDORED to build: one that had would stop the
  # configure, since Debian's sources leave external/ out.
  local formats=() format
  for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XV; do
    formats+=("-DSDL2IMAGE_$format=OFF")
  done
  quarnix_cmake_build SDL2_image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=ON \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_XPM=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON "${formats[@]}"
}

# The version of each library that went in, and the Linux build's where the archive served
# another revision of it.
quarnix_record_sources() {
  local pkg
  for pkg in "${quarnix_order[@]}"; do
    if [ "${quarnix_fetched[$pkg]}" = "${version[$pkg]}" ]; then
      echo "$pkg ${version[$pkg]}"
    else
      echo "$pkg ${quarnix_fetched[$pkg]} (the Linux build has ${version[$pkg]})"
    fi
  done
}

# The file that SDL2_image carries, wherever its version keeps it (at its top in 2.6, in src/ in
# 2.8).
carried() { find "$(src libsdl2-image)" -name "$1" -print -quit; }

# The libraries' licences into the folder's licenses/, for the notices: those of the five
# libraries and of stb_image, which SDL2_image carries and reads PNG with (its notice is at the
# end of the file).
quarnix_copy_licences() {
  step="copying the licences"
  mkdir -p "$prefix/licenses"
  cp "$(src libsdl2)/LICENSE.txt" "$prefix/licenses/SDL2.txt"
  cp "$(src libsdl2-ttf)/LICENSE.txt" "$prefix/licenses/SDL2_ttf.txt"
  cp "$(src libsdl2-image)/LICENSE.txt" "$prefix/licenses/SDL2_image.txt"
  cp "$(src freetype)/docs/FTL.TXT" "$prefix/licenses/FreeType.txt"
  cp "$(src harfbuzz)/COPYING" "$prefix/licenses/HarfBuzz.txt"
  sed -n '/^This software is available under 2 licenses/,$p' "$(carried stb_image.h)" \
    >"$prefix/licenses/stb_image.txt"
  [ -s "$prefix/licenses/stb_image.txt" ]
}

# Marks the folder complete, removes the work folder and adds the tests' part if asked.
quarnix_finish_build() {
  trap - ERR
  touch "$prefix/.complete"
  rm -rf "$work"
  say "the $quarnix_system libraries are in $prefix ($((SECONDS - started)) s)"
  [ "$tests" = no ] || quarnix_tests_part
}

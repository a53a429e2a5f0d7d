# Installs the Debian packages that building, playing, packing and testing need; sourced by ./test,
# ./play and ./package.
# Usage: quarnix_deps PACKAGE...
quarnix_deps() {
  local missing=()
  local pkg
  local -A asked=()
  for pkg in "$@"; do
    # A package that two lists name is asked for once.
    [ -z "${asked[$pkg]:-}" ] || continue
    asked[$pkg]=1
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "quarnix: these packages are missing and this user cannot install them: ${missing[*]}; install them as root (apt-get install ${missing[*]}) and run again" >&2
      return 1
    fi
  fi
  echo "quarnix: installing ${missing[*]}" >&2
  # Through env, since sudo drops the caller's environment: debconf then asks nothing and does
  # not complain of a missing terminal.
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
  # Other programs may be using dpkg at the same moment: wait for them rather than fail.
  if ! "${apt[@]}" update -qq >/dev/null ||
    ! "${apt[@]}" install -y -qq --no-install-recommends \
      "${missing[@]}" >/dev/null; then
    echo "quarnix: could not install ${missing[*]} with apt-get; install them by hand and run again" >&2
    return 1
  fi
}

# The Liberation 2 fonts, whose bold italic the labels are drawn with: fonts-liberation from
# Debian 13 on, where fonts-liberation2 is only a transitional package that pulls it in (and
# whose removal in a later release would leave it to autoremove); fonts-liberation2 on Debian 12,
# whose fonts-liberation holds the older 1.x fonts, and on a release not known here, where that
# name brings in Liberation 2 either way.
quarnix_liberation2=fonts-liberation2
if [ -r /etc/os-release ] && (
  . /etc/os-release
  [ "${ID:-}" = debian ] && { [ -z "${VERSION_ID:-}" ] || [ "${VERSION_ID%%.*}" -ge 13 ]; }
); then
  quarnix_liberation2=fonts-liberation
fi

# Each list holds what its command builds with or runs, and every name is a package of Debian 12
# and of Debian 13 alike (but Liberation 2's, above, which each release names its own way).
# What the game needs to build and run (the libdecor plugin draws its title bar on Wayland):
# ./play installs this alone.
QUARNIX_BUILD_DEPS=(cmake make g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libx11-dev libxext-dev libx11-xcb-dev libxcb1-dev libxrender-dev libfontconfig-dev
  "$quarnix_liberation2" fonts-dejavu-core libdecor-0-plugin-1-cairo)
# What the tests and benchmarks need besides: the fuzzer's clang and its runtime, GoogleTest and
# Google Benchmark, the console's JSON library, the desktops the real-window tests run in, the
# package's checkers, and mmdebstrap, useradd (passwd), mount and git for the tests on brand-new
# Debian roots.
QUARNIX_TEST_DEPS=(clang libclang-rt-dev clang-format googletest libgtest-dev libgmock-dev
  libbenchmark-dev nlohmann-json3-dev libxfixes-dev xvfb xauth openbox xdotool x11-utils
  x11-xserver-utils weston valgrind lintian appstream desktop-file-utils man-db mmdebstrap passwd
  mount git)
# What ./package deb needs besides building: dpkg-shlibdeps finds the dependencies, file the
# programs among the files; dpkg-buildflags gives Debian's flags to it and to ./test's packager
# builds.
QUARNIX_DEB_DEPS=(dpkg-dev file)
# The Windows build's (tools/windows/deps.sh): what the zip is built from, the cross compiler,
# Wine (the build runs the tool that makes the program's icon file), the Linux build's libraries
# (whose versions the sources are fetched at), the fonts it carries, and the tools that fetch,
# build and pack.
QUARNIX_WINDOWS_DEPS=(g++-mingw-w64-x86-64-posix wine wine64 zip dpkg-dev xz-utils cmake make
  libsdl2-dev libfreetype-dev libharfbuzz-dev libsdl2-ttf-dev libsdl2-image-dev
  "$quarnix_liberation2" fonts-dejavu-core)
# What the Windows tests need besides: unzip for the zip's tests, and the sources of GoogleTest
# and the JSON library, built into the folder beside the libraries.
QUARNIX_WINDOWS_TEST_DEPS=(unzip googletest nlohmann-json3-dev)
# The browser build's (tools/web/deps.sh): what its libraries are built from and with,
# emscripten (with its compiler, binaryen and node), the Linux build's libraries (whose versions
# the sources are fetched at), the fonts the page carries, and the tools that fetch, patch,
# build and pack (zip, for ./package web).
QUARNIX_WEB_DEPS=(emscripten nodejs dpkg-dev xz-utils patch cmake make zip
  libsdl2-dev libfreetype-dev libharfbuzz-dev libsdl2-ttf-dev libsdl2-image-dev
  "$quarnix_liberation2" fonts-dejavu-core)
# What the web preset's tests and console need besides: the fonts the pictures are drawn with,
# the sources of GoogleTest and the JSON library, built into the folder beside the libraries, and
# the browsers the pages are tested in: Chromium and Firefox ESR headless (driven through
# DevTools and WebDriver BiDi, by the WebSocket client), and WebKitGTK's MiniBrowser with its
# WebDriver, on a display of Xvfb's.
QUARNIX_WEB_TEST_DEPS=("$quarnix_liberation2" fonts-dejavu-core googletest nlohmann-json3-dev
  chromium firefox-esr webkit2gtk-driver xvfb python3-websocket)

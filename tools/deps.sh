# Installs the Debian packages that building, playing, packing and testing need; sourced by ./test,
# ./play and ./package.
# Usage: quarnix_deps PACKAGE...
quarnix_deps() {
  local missing=()
  local pkg
  for pkg in "$@"; do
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

# Each list holds what its command builds with or runs, and every name is a package of Debian 12
# and of Debian 13 alike.
# What the game needs to build and run (the libdecor plugin draws its title bar on Wayland):
# ./play installs this alone.
QUARNIX_BUILD_DEPS=(cmake make g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libx11-dev libxext-dev libx11-xcb-dev libxcb1-dev libxrender-dev libfontconfig-dev
  fonts-liberation2 fonts-dejavu-core libdecor-0-plugin-1-cairo)
# What the tests and benchmarks need besides: the fuzzer's clang and its runtime, GoogleTest and
# Google Benchmark, the console's JSON library, the desktops the real-window tests run in, the
# package's checkers, and mmdebstrap and git for the tests on brand-new Debian roots.
QUARNIX_TEST_DEPS=(clang libclang-rt-dev clang-format googletest libgtest-dev libgmock-dev
  libbenchmark-dev nlohmann-json3-dev libxfixes-dev xvfb xauth openbox xdotool x11-utils
  x11-xserver-utils weston valgrind lintian appstream desktop-file-utils man-db mmdebstrap git)
# What ./package deb needs besides building: dpkg-shlibdeps finds the dependencies, file the
# programs among the files; dpkg-buildflags gives Debian's flags to it and to ./test's packager
# builds.
QUARNIX_DEB_DEPS=(dpkg-dev file)

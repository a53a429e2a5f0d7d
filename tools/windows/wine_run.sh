#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of the project's own, made once: CMake's
# emulator for the Windows build (tests, build-time tools).
# Usage: wine_run.sh PROGRAM.exe ARGS...
# With QUARNIX_WINE_SESSION=NAME set, the program runs in a session of its own: a prefix that
# shares the base prefix's files but has its own registry and its own wineserver, so that
# Wine's helper processes (its desktop among them) belong to that session alone. A real-window
# test starts its program so, on its own X server, and ends the session with
#        wine_run.sh --end-session NAME
# which stops every process of it and removes it;
#        wine_run.sh --restart-session NAME
# stops them and keeps it, so that the next program starts the session afresh, reading what
# was set in its registry, as signing out and in again does on Windows (Wine 10 takes a new
# desktop DPI for its monitors only so).
set -euo pipefail

# Debian's 64-bit loader itself: the wine script in front of it would ask for wine32.
wine=/usr/lib/wine/wine64
if [ ! -x "$wine" ]; then
  echo "quarnix: Wine is not installed (no $wine); run tools/windows/deps.sh" >&2
  exit 127
fi
# "wine-8.0 (Debian 8.0~repack-4)": a prefix for each release of Wine.
wine_version=$("$wine" --version)
wine_version=${wine_version#wine-}
wine_version=${wine_version%% *}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quarnix
base=$cache/wineprefix-$wine_version
sessions=$cache/wine-sessions
export WINEDEBUG=-all
# Wine names the files it makes on the disk in the character set of the locale it runs in. Under
# the POSIX locale, which a brand-new Debian root or a container has (no LANG at all), a name
# outside ASCII cannot be written, and making a folder so named fails; so whatever the caller's
# locale, a Windows program runs in one of UTF-8 (C.UTF-8 is on every Debian).
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  export LC_ALL=C.UTF-8
fi
# No Mono or Gecko: nothing here needs them, and asking to install them would open a dialog.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

case "${1:-}" in
--end-session | --restart-session)
  session=$sessions/${2:?usage: wine_run.sh $1 NAME}
  if [ -d "$session" ]; then
    WINEPREFIX=$session wineserver -k 2>/dev/null || true
    WINEPREFIX=$session wineserver -w 2>/dev/null || true
    [ "$1" = --restart-session ] || rm -rf "$session"
  fi
  exit 0
  ;;
esac

if [ ! -f "$base/.quarnix-ready" ]; then
  mkdir -p "$cache"
  # Tests run side by side; the first one makes the prefix while the others wait for it.
  exec 9>"$base.lock"
  flock 9
  if [ ! -f "$base/.quarnix-ready" ]; then
    rm -rf "$base"
    if ! env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$base" "$wine" wineboot --init \
      >/dev/null 2>&1 || ! WINEPREFIX="$base" wineserver --wait; then
      echo "quarnix: cannot make the Wine prefix $base; see wine64 wineboot --init" >&2
      exit 1
    fi
    touch "$base/.quarnix-ready"
  fi
  exec 9>&-
fi

export WINEPREFIX=$base
if [ -n "${QUARNIX_WINE_SESSION:-}" ]; then
  WINEPREFIX=$sessions/$QUARNIX_WINE_SESSION
  if [ ! -d "$WINEPREFIX" ]; then
    mkdir -p "$sessions"
    # Hard links: quick and small. Wine rewrites its registry files in place, so those are
    # copies; nothing else in a prefix is written once it is made.
    cp -al "$base" "$WINEPREFIX.new"
    for reg in "$base"/*.reg; do
      cp --remove-destination "$reg" "$WINEPREFIX.new/"
    done
    mv "$WINEPREFIX.new" "$WINEPREFIX"
  fi
fi
exec "$wine" "$@"

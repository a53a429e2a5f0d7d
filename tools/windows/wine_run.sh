#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of the project's own, made once: CMake's
# emulator for the Windows build (tests, build-time tools). Usage: wine_run.sh PROGRAM.exe ARGS...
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
export WINEPREFIX=${QUARNIX_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/quarnix/wineprefix-$wine_version}
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and asking to install them would open a dialog.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

if [ ! -f "$WINEPREFIX/.quarnix-ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  # Tests run side by side; the first one makes the prefix while the others wait for it.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/.quarnix-ready" ]; then
    rm -rf "$WINEPREFIX"
    if ! env -u DISPLAY -u WAYLAND_DISPLAY "$wine" wineboot --init >/dev/null 2>&1 ||
      ! wineserver --wait; then
      echo "quarnix: cannot make the Wine prefix $WINEPREFIX; see wine64 wineboot --init" >&2
      exit 1
    fi
    touch "$WINEPREFIX/.quarnix-ready"
  fi
  exec 9>&-
fi
exec "$wine" "$@"

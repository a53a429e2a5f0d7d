#!/usr/bin/env bash
# Fails when a library includes what its layer may not use, one line a fault: the rules and the
# window core use the standard library and their own headers only (the proof that the game runs
# headless), and the script library those and its own; the game's program nothing of the
# console's; the SDL handles use SDL only, and the images those handles and SDL; neither the
# drawing nor the console uses the platform; the portable platform uses no desktop's folder or
# API, and a desktop's folder under window/platform/ neither the chooser nor anything of another
# desktop's: only the chooser, window/platform/desktops/, names them all.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
std='algorithm|any|array|atomic|barrier|bit|bitset|cassert|cctype|cerrno|cfenv|cfloat|charconv|chrono|cinttypes|climits|clocale|cmath|codecvt|compare|complex|concepts|condition_variable|coroutine|csetjmp|csignal|cstdarg|cstddef|cstdint|cstdio|cstdlib|cstring|ctime|cuchar|cwchar|cwctype|deque|exception|execution|filesystem|format|forward_list|fstream|functional|future|initializer_list|iomanip|ios|iosfwd|iostream|istream|iterator|latch|limits|list|locale|map|memory|memory_resource|mutex|new|numbers|numeric|optional|ostream|queue|random|ranges|ratio|regex|scoped_allocator|semaphore|set|shared_mutex|source_location|span|sstream|stack|stdexcept|stop_token|streambuf|string|string_view|syncstream|system_error|thread|tuple|type_traits|typeindex|typeinfo|unordered_map|unordered_set|utility|valarray|variant|vector|version'
sdl='<SDL[A-Za-z0-9_]*\.h>'
# Each desktop's own API, which neither the portable platform nor another desktop's folder may
# use.
declare -A desktop_api=([x11]='<(X11|xcb)/' [windows]='<(windows|psapi|shellscalingapi)\.h>'
  [web]='<emscripten(\.h>|/)')
status=0

# DIR's includes, one a line: the file, a colon, and what its #include names.
includes() {
  grep -rn '^[[:space:]]*#[[:space:]]*include' "$root/$1" --include='*.hpp' --include='*.cpp' \
    --include='*.h' | cut -d: -f1,3- |
    sed -E 's/^([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*/\1:/; s#[[:space:]]*//.*$##'
}

# A library that is not where the check looks for it would pass unseen.
folder() {
  if [ ! -d "$root/$1" ]; then
    echo "layering: no folder $1 in $root" >&2
    status=1
    return 1
  fi
}

fault() {
  echo "layering: $1 includes $2, which $3 may not use" >&2
  status=1
}

# check DIR only ALLOWED: DIR uses the standard library, the headers beside its own files and
# what ALLOWED matches. check DIR never FORBIDDEN: DIR uses anything but what FORBIDDEN matches.
check() {
  local dir=$1 rule=$2 pattern=$3 line file inc
  folder "$dir" || return 0
  while IFS= read -r line; do
    file=${line%%:*}
    inc=${line#*:}
    if [ "$rule" = only ]; then
      if [[ $inc =~ ^\<($std)\>$ || $inc =~ ^\"[a-z0-9_]+\.hpp\"$ || $inc =~ ^($pattern) ]]; then
        continue
      fi
    elif ! [[ $inc =~ ^($pattern) ]]; then
      continue
    fi
    fault "$file" "$inc" "$dir"
  done < <(includes "$dir")
}

check rules only '"quarnix/rules/'
check window/core only '"quarnix/(rules|window/core)/'
check script only '"quarnix/(rules|window/core|script)/'
check app never '"quarnix/sim/'
check sdl only "$sdl"
check images only "\"quarnix/(images|sdl)/|$sdl|\"[a-z0-9_]+\\.xpm\"\$"
check window/draw never '"quarnix/window/platform/'
check tools/sim never '"quarnix/window/platform/'
# A desktop is a folder of window/platform/ with headers of its own, but for the chooser.
desktops=()
for folder in "$root"/window/platform/*/include/quarnix/window/platform/*/; do
  [ ! -d "$folder" ] || [ "$(basename "$folder")" = desktops ] || desktops+=("$(basename "$folder")")
done
if [ ${#desktops[@]} -eq 0 ]; then
  echo "layering: no desktop's folder in $root/window/platform" >&2
  status=1
fi
# The portable platform: neither the chooser nor any desktop's folder or API.
portable=('"quarnix/window/platform/desktops/')
for desktop in "${desktops[@]}"; do
  portable+=("\"quarnix/window/platform/$desktop/")
  [ -z "${desktop_api[$desktop]:-}" ] || portable+=("${desktop_api[$desktop]}")
done
for part in window/platform/include window/platform/src; do
  check "$part" never "$(IFS='|' && echo "${portable[*]}")"
done
for desktop in "${desktops[@]}"; do
  others=('"quarnix/window/platform/desktops/')
  for other in "${desktops[@]}"; do
    if [ "$other" != "$desktop" ]; then
      others+=("\"quarnix/window/platform/$other/")
      [ -z "${desktop_api[$other]:-}" ] || others+=("${desktop_api[$other]}")
    fi
  done
  check "window/platform/$desktop" never "$(IFS='|' && echo "${others[*]}")"
done
[ $status -eq 0 ] && echo "layering: every library includes only what its layer may use"
exit $status

#!/usr/bin/env bash
# Fails when the rules or the window core include anything but the standard library and the
# project's own headers of the layers below them: the proof that the game runs headless.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
std='algorithm|any|array|atomic|barrier|bit|bitset|cassert|cctype|cerrno|cfenv|cfloat|charconv|chrono|cinttypes|climits|clocale|cmath|codecvt|compare|complex|concepts|condition_variable|coroutine|csetjmp|csignal|cstdarg|cstddef|cstdint|cstdio|cstdlib|cstring|ctime|cuchar|cwchar|cwctype|deque|exception|execution|filesystem|format|forward_list|fstream|functional|future|initializer_list|iomanip|ios|iosfwd|iostream|istream|iterator|latch|limits|list|locale|map|memory|memory_resource|mutex|new|numbers|numeric|optional|ostream|queue|random|ranges|ratio|regex|scoped_allocator|semaphore|set|shared_mutex|source_location|span|sstream|stack|stdexcept|stop_token|streambuf|string|string_view|syncstream|system_error|thread|tuple|type_traits|typeindex|typeinfo|unordered_map|unordered_set|utility|valarray|variant|vector|version'
status=0
check() {
  local dir=$1 allowed=$2
  while IFS= read -r line; do
    file=${line%%:*}
    inc=$(sed -E 's/.*#include[[:space:]]*//' <<<"${line#*:}")
    if [[ $inc =~ ^\<($std)\>$ ]]; then continue; fi
    if [[ $inc =~ ^\"($allowed)/ ]]; then continue; fi
    if [[ $inc =~ ^\"[a-z_]+\.hpp\"$ ]]; then continue; fi
    echo "layering: $file includes $inc, which $dir may not use" >&2
    status=1
  done < <(grep -rn '^[[:space:]]*#[[:space:]]*include' "$root/$dir" --include='*.hpp' --include='*.cpp' | cut -d: -f1,3-)
}
check rules 'quarnix/rules'
check window/core 'quarnix/rules|quarnix/window/core'
[ $status -eq 0 ] && echo "layering: rules/ and window/core/ use the standard library and their own headers only"
exit $status

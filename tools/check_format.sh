#!/usr/bin/env bash
# Fails when a C++ file of ours is not as clang-format would write it.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
mapfile -t files < <(git ls-files '*.cpp' '*.hpp' 2>/dev/null || find . -name '*.[ch]pp' -not -path './build/*')
[ ${#files[@]} -gt 0 ] || { echo "format: no files"; exit 0; }
clang-format --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files clean"

#!/bin/sh
# Runs a program of the browser build under node: CTest's emulator, which the tests' shell
# scripts take too.
# Usage: tools/web/node_run.sh PROGRAM.js [ARGUMENT...]
# The programs load their .wasm from beside them through the file system: node's own fetch
# would take the path for a URL and fail.
if ! command -v node >/dev/null 2>&1; then
  echo "quarnix: node is missing; run tools/web/deps.sh" >&2
  exit 127
fi
exec node --no-experimental-fetch "$@"

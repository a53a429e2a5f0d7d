#!/usr/bin/env bash
# Instructions per call of the hot procedures, counted by callgrind (repeatable on one machine).
# Usage: bench/instructions.sh [BUILD_DIR]   (default build/bench; build it with the bench preset)
set -euo pipefail
build=${1:-build/bench}
calls=$build/bench/rules_calls
n=30000
for proc in maintick shottick seuraavataso; do
  case $proc in
  maintick) fn='quarnix::Game::maintick()' ;;
  shottick) fn='quarnix::Game::shottick(int)' ;;
  seuraavataso) fn='quarnix::Game::seuraavataso()' ;;
  esac
  out=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="$fn" "$calls" "$proc" "$n" 2>/dev/null
  total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ && !done {gsub(",", "", $1); print $1; done = 1}')
  rm -f "$out"
  echo "$proc: $((total / n)) instructions per call ($total over $n calls)"
done

#!/usr/bin/env bash
# The cost of recording at level 85 with shots flying, side by side with the same game not
# recorded: window_play_bench twice at once, each in an X server with openbox of its own on two
# cores of its own, one recording into a file (as quarnix --record does) and one not, the cores
# swapped every round. Prints each round's two CPU figures, their means, and the recording's size.
# Usage: bench/window/recording_cost.sh [BUILD_DIR [ROUNDS [SECONDS [MOTIONS [control]]]]]
#   BUILD_DIR: a build of the bench preset (default build/bench); ROUNDS 8, SECONDS 15, MOTIONS
#   (pointer motions a second, 0 for clicks alone) 0; "control" records neither, for the spread
#   of two runs of the same game. Needs four cores: 0-1 and 2-3.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/bench}
rounds=${2:-8}
seconds=${3:-15}
motions=${4:-0}
control=${5:-}
bench=$build/bench/window/window_play_bench
[ -x "$bench" ] || { echo "recording_cost.sh: $bench is missing; build $build first" >&2; exit 1; }
for tool in Xvfb openbox taskset; do
  command -v "$tool" >/dev/null || {
    echo "recording_cost.sh: $tool is missing; install xvfb and openbox" >&2
    exit 1
  }
done

pids=()
work=$(mktemp -d)
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# An X server with openbox on CORES; sets display to it.
session() {
  local cores=$1 name=$2
  exec 5>"$work/$name.display"
  taskset -c "$cores" Xvfb -displayfd 5 -noreset -nolisten tcp -screen 0 1280x1024x24 \
    >/dev/null 2>"$work/$name.xvfb.log" &
  pids+=($!)
  exec 5>&-
  for _ in $(seq 100); do [ -s "$work/$name.display" ] && break; sleep 0.05; done
  [ -s "$work/$name.display" ] || { echo "recording_cost.sh: Xvfb did not start" >&2; exit 1; }
  display=:$(cat "$work/$name.display")
  # openbox names itself the window manager before its start-up is done, and a window mapped
  # in between may stay unmapped: it is ready once it has run its start-up command.
  DISPLAY=$display XDG_CONFIG_HOME=$work XDG_CACHE_HOME=$work taskset -c "$cores" \
    openbox --sm-disable --startup "touch '$work/$name.ready'" >/dev/null \
    2>"$work/$name.openbox.log" &
  pids+=($!)
  for _ in $(seq 200); do [ -e "$work/$name.ready" ] && break; sleep 0.05; done
  [ -e "$work/$name.ready" ] || { echo "recording_cost.sh: openbox did not start" >&2; exit 1; }
}
session 0,1 first
first=$display
session 2,3 second
second=$display
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

# The CPU figure of one run: "cpu: N % of one core ...".
figure() { sed -n 's/^cpu: \([0-9.]*\) %.*/\1/p' "$1"; }

figures=()
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then
    plain=(0,1 "$first") recorded=(2,3 "$second")
  else
    plain=(2,3 "$second") recorded=(0,1 "$first")
  fi
  DISPLAY=${plain[1]} taskset -c "${plain[0]}" "$bench" "$seconds" "$motions" \
    >"$work/plain.out" 2>&1 &
  a=$!
  file=$work/level85.qrec
  [ "$control" = control ] && file=
  DISPLAY=${recorded[1]} taskset -c "${recorded[0]}" "$bench" "$seconds" "$motions" \
    ${file:+"$file"} >"$work/recorded.out" 2>&1 &
  b=$!
  wait "$a" || { cat "$work/plain.out" >&2; exit 1; }
  wait "$b" || { cat "$work/recorded.out" >&2; exit 1; }
  p=$(figure "$work/plain.out") r=$(figure "$work/recorded.out")
  echo "round $round: not recorded $p % (cores ${plain[0]}), recorded $r % (cores ${recorded[0]});" \
    "$(sed -n 's/^recorded into [^:]*: //p' "$work/recorded.out")"
  figures+=("$p $r")
done
grep '^window_play_bench:' "$work/recorded.out"
printf '%s\n' "${figures[@]}" | awk '{ p += $1; r += $2; if ($2 < $1) lower++ }
  END { printf "means over %d rounds: not recorded %.3f %%, recorded %.3f %% (%+.1f %%); " \
        "recorded the lower in %d\n", NR, p / NR, r / NR, 100 * (r - p) / p, lower }'

#!/usr/bin/env bash
# Measures the running window under a private Xvfb with openbox and prints every figure: the
# presenting paths, the cost of bare 64 Hz wake-ups, CPU and memory at the Start screen and at
# level 85 (with the X server's CPU beside it), the time to the first frame and the pointer's
# latency; then, with the desktop at 192 dpi (Xft.dpi), the Start screen, the latency and level
# 85 again at scale 2. CPU time is the process's own, all its threads, from its
# CPU-time clock (and from utime+stime in /proc/PID/stat beside it).
# Usage: bench/window/measure.sh [BUILD_DIR] [SECONDS]
#   BUILD_DIR: an optimised build with the benchmarks (default build/bench, made with
#   cmake --preset bench && cmake --build --preset bench)
#   Run it under taskset -c 0,1 to see a two-core machine: every process started here, the X
#   server too, inherits the CPUs.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/bench}
seconds=${2:-30}
quarnix=$build/app/quarnix
bench=$build/bench/window
for program in "$quarnix" "$bench/window_play_bench" "$bench/present_paths" "$bench/window_probe"; do
  [ -x "$program" ] || { echo "measure.sh: $program is missing; build $build first" >&2; exit 1; }
done
for tool in Xvfb openbox xdotool xprop xrdb; do
  command -v "$tool" >/dev/null || {
    echo "measure.sh: $tool is missing; install xvfb, openbox, xdotool, x11-utils and x11-xserver-utils" >&2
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

exec 5>"$work/display"
# Room for the window at scale 2 (1394 x 1216) with its frame: a window beyond the screen's edge
# would be presented only in part.
Xvfb -displayfd 5 -noreset -nolisten tcp -screen 0 2560x1600x24 2>"$work/xvfb.log" &
xvfb=$!
pids+=($xvfb)
exec 5>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "measure.sh: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
XDG_CONFIG_HOME=$work XDG_CACHE_HOME=$work openbox --sm-disable 2>"$work/openbox.log" &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
"$bench/window_probe" wm

# window_play_bench MOTIONS, with the X server's CPU over most of the same span beside it: above
# scale 1 the server enlarges the picture, work that the game's own figure leaves out.
play() {
  echo "-- window_play_bench $seconds $1"
  "$bench/window_play_bench" "$seconds" "$1" &
  local run=$!
  sleep 2.5 # its warm-up
  local server
  server=$("$bench/window_probe" usage "$((seconds > 2 ? seconds - 1 : 1))" "$xvfb" | sed -n 's/^cpu/the X server: cpu/p')
  wait "$run"
  echo "$server"
}
# Starts quarnix with the pointer off its window, and sets game and window once the window is
# there; WHERE, when given, says where the window did not come.
start_game() {
  xdotool mousemove 5 5
  "$quarnix" &
  game=$!
  pids+=($game)
  window=$(timeout 10 xdotool search --sync --pid "$game" --name Quarnix | head -1)
  [ -n "$window" ] || { echo "measure.sh: quarnix showed no window${1:+ $1}" >&2; exit 1; }
}
echo "Xvfb on $DISPLAY with openbox; CPUs $(taskset -pc $$ | sed 's/.*: //') of $(nproc --all)" \
  "($(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //')); Linux $(uname -r)"

echo
echo "== presenting paths, 64 frames a second, all 85 enemies moving (present_paths PATH 10)"
for path in shm surface surface-accelerated texture texture-software; do
  "$bench/present_paths" "$path" 10 || echo "$path: failed"
done

echo
echo "== a process that only wakes on the 64 Hz grid, 10 s (window_probe wakefloor 10)"
"$bench/window_probe" wakefloor 10

echo
echo "== the Start screen, $seconds s, pointer outside the window (window_probe usage $seconds PID)"
start_game
sleep 2
"$bench/window_probe" usage "$seconds" "$game"

echo
echo "== pointer motion to the frame that shows it, level 1 (window_probe latency 1000 PID)"
xdotool mousemove --window "$window" 348 300 click 1
sleep 0.5
"$bench/window_probe" latency 1000 "$game" || echo "latency: failed"
kill "$game"
wait "$game" || true

echo
echo "== start of the process to its first frame (window_probe startup 20 $quarnix)"
"$bench/window_probe" startup 20 "$quarnix"

echo
echo "== level 85 with shots flying all the time, $seconds s: clicks alone, then the pointer moving too"
for motions in 0 20 100; do
  play "$motions"
done

echo
echo "== the desktop at 192 dpi (xrdb: Xft.dpi 192): every figure above that the scale can change, at scale 2"
printf 'Xft.dpi:\t192\n' | xrdb -nocpp -merge
echo "-- the Start screen, $seconds s, pointer outside the window (window_probe usage $seconds PID)"
start_game "at 192 dpi"
size=$(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$size" = 1394x1216 ] || { echo "measure.sh: the window at 192 dpi is $size, not 1394x1216" >&2; exit 1; }
echo "the window's inner area: $size"
sleep 2
"$bench/window_probe" usage "$seconds" "$game"
echo "-- pointer motion to the frame that shows it, level 1 (window_probe latency 1000 PID 2)"
xdotool mousemove --window "$window" 696 600 click 1
sleep 0.5
"$bench/window_probe" latency 1000 "$game" 2 || echo "latency: failed"
kill "$game"
wait "$game" || true
echo "-- level 85 with shots flying all the time, $seconds s: clicks alone, then the pointer moving too"
for motions in 0 20 100; do
  play "$motions"
done

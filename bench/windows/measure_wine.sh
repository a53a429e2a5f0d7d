#!/usr/bin/env bash
# Wine's figures for the Windows build, under a private Xvfb with openbox: CPU and memory at
# the Start screen and at level 85, the time from start to the first frame, and maintick's rate.
# CPU is given for the program's own process (from /proc, as Linux counts it) and for its whole
# Wine session (the program, wineserver and Wine's helpers, which do part of its work).
# Usage: bench/windows/measure_wine.sh [WINDOWS_BUILD [LINUX_BUILD [SECONDS]]]
#   WINDOWS_BUILD: the windows preset's build (default build/windows)
#   LINUX_BUILD: a Linux build with the benchmarks, for window_probe (default build/bench)
set -euo pipefail
cd "$(dirname "$0")/../.."
windows=${1:-build/windows}
linux=${2:-build/bench}
seconds=${3:-30}
run=$PWD/tools/windows/wine_run.sh
quarnix=$windows/bin/quarnix.exe
bench=$windows/bin/wine_play_bench.exe
probe=$linux/bench/window/window_probe
for program in "$quarnix" "$bench" "$probe"; do
  [ -f "$program" ] || { echo "measure_wine.sh: $program is missing; build it first" >&2; exit 1; }
done

pids=()
work=$(mktemp -d)
session=measure-$$
cleanup() {
  "$run" --end-session "$session" || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

exec 5>"$work/display"
Xvfb -displayfd 5 -noreset -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>"$work/xvfb.log" &
pids+=($!)
exec 5>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "measure_wine.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
XDG_CONFIG_HOME=$work XDG_CACHE_HOME=$work openbox --sm-disable >/dev/null 2>"$work/openbox.log" &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
export QUARNIX_WINE_SESSION=$session
echo "Xvfb on $DISPLAY with openbox; $(/usr/lib/wine/wine64 --version); CPUs" \
  "$(taskset -pc $$ | sed 's/.*: //') of $(nproc --all)" \
  "($(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'))"

# utime + stime of every process of the Wine session, in clock ticks: its processes all carry
# the session's prefix in their environment.
session_ticks() {
  local total=0 pid
  for pid in $(grep -l -s -z "WINEPREFIX=.*wine-sessions/$session\$" /proc/[0-9]*/environ |
    cut -d/ -f3); do
    total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)))
  done
  echo "$total"
}
process_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
percent() { awk -v t="$1" -v s="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.3f", 100 * t / hz / s}'; }

echo
echo "== the Start screen, $seconds s, pointer outside the window"
xdotool mousemove 5 5
"$run" "$quarnix" &
game=$!
pids+=($game)
timeout 30 xdotool search --sync --pid "$game" --name '^Quarnix$' >/dev/null
sleep 3
p0=$(process_ticks "$game")
s0=$(session_ticks)
sleep "$seconds"
p1=$(process_ticks "$game")
s1=$(session_ticks)
echo "quarnix.exe: $(percent $((p1 - p0)) "$seconds") % of one core;" \
  "its Wine session: $(percent $((s1 - s0)) "$seconds") %;" \
  "VmRSS $(awk '/VmRSS/ {printf "%.1f MB", $2 / 1024}' "/proc/$game/status")"
kill "$game"
wait "$game" 2>/dev/null || true

echo
echo "== the same Start screen in the program's own loop (wine_play_bench start 10)"
"$run" "$bench" start 10

echo
echo "== start of the process to its first frame, Wine's session already running (window_probe startup 20)"
"$probe" startup 20 "$run" "$quarnix"

echo
echo "== level 85: 10 s without input for the timers' own rate (Tmr1 on every tick of the 64 Hz"
echo "   grid, maintick's Tmr5 on every second: 96 ticks a second), then $seconds s with a click"
echo "   every 50 ms below the frame, the pointer still and moving 100 times a second"
for setting in "10 0 0" "$seconds 0 20" "$seconds 100 20"; do
  read -r length motions clicks <<<"$setting"
  echo "-- wine_play_bench level85 $length, $clicks clicks and $motions pointer motions a second"
  # The player, paced by xdotool's own sleeps: every 50 ms a click (or none) and, between,
  # steps of the pointer across and back at about 200 pixels a second.
  player=()
  steps=$((motions / 20))
  x=100
  dx=$((motions > 0 ? (200 + motions - 1) / motions : 0))
  pause=$(awk -v m="$motions" 'BEGIN {print (m > 0 ? 1 / m : 0.05)}')
  for _ in $(seq $(((length + 4) * 20))); do
    for _ in $(seq "$steps"); do
      x=$((x + dx))
      if [ "$x" -lt 60 ] || [ "$x" -gt 620 ]; then dx=$((-dx)); fi
      player+=(mousemove --window %1 "$x" 572 sleep "$pause")
    done
    [ "$clicks" -gt 0 ] && player+=(mousedown 1 mouseup 1)
    [ "$steps" -eq 0 ] && player+=(sleep "$pause")
  done
  "$run" "$bench" level85 "$length" &
  playing=$!
  pids+=($playing)
  timeout 30 xdotool search --sync --onlyvisible --pid "$playing" --name '^Quarnix$' >/dev/null
  xdotool search --onlyvisible --pid "$playing" --name '^Quarnix$' mousemove --window %1 100 572 \
    "${player[@]}" 2>/dev/null &
  driver=$!
  pids+=($driver)
  # /proc's figures over all but the last second of the program's own, before it ends.
  sleep 2
  s1=$(session_ticks)
  p1=$(process_ticks "$playing")
  sleep $((length - 1))
  s2=$(session_ticks)
  p2=$(process_ticks "$playing")
  wait "$playing" || true
  kill "$driver" 2>/dev/null || true
  wait "$driver" 2>/dev/null || true
  echo "from /proc over $((length - 1)) s of them: the process" \
    "$(percent $((p2 - p1)) $((length - 1))) % of one core," \
    "its Wine session $(percent $((s2 - s1)) $((length - 1))) %"
done

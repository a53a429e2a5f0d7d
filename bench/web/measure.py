#!/usr/bin/python3
# Measures the pages in headless Chromium on this machine and prints every figure: the files'
# size gzipped, the time from navigation to the first frame over 20 loads (median and p99), and
# the CPU of the browser's processes (renderer and GPU, from /proc/PID/stat) at the game's Start
# screen, at level 85 (kept at its heaviest) with 20 clicks a second, and on the baseline page (SDL's own window surface,
# handed whole to SDL_UpdateWindowSurface every tick) under the same load, with the ratio; then,
# with the page's CPU slowed 4 times by DevTools (about a mid-range phone), the grid ticks a
# second at level 85 and the first frame over 20 loads.
# Usage: bench/web/measure.py [--throttled-only] [BUILD_DIR] [SECONDS]
#   BUILD_DIR: the web build (default build/web: cmake --preset web ... && cmake --build --preset
#   web); SECONDS each CPU or tick figure is taken over (default 20). The level-85 figures are
#   taken with no input and then with the clicks; the ratio is of the latter. --throttled-only
#   measures the sizes and the slowed figures alone.
import gzip
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE, "tests", "browser"))
# Nothing compiled is written beside the sources.
sys.dont_write_bytecode = True

import devtools_browser  # noqa: E402
from devtools_browser import BrowserError  # noqa: E402

PROGRAM = "measure.py"
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")
LOADS = 20
# DevTools' CPU slow-down that stands for a mid-range phone.
PHONE_THROTTLING = 4


def gzipped_size(folder):
    """Each file's size gzipped at the highest level, as a server would send it, and the sum."""
    sizes = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                sizes[name] = (os.path.getsize(path), len(gzip.compress(f.read(), 9)))
    return sizes


def cpu_of(pids):
    """utime + stime of each process, in seconds, and its type (browser, renderer, gpu-process,
    utility, zygote, crashpad)."""
    out = {}
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            # Chromium rewrites its processes' titles: one string of words, blanks between.
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                args = f.read().replace(b"\0", b" ").split()
        except OSError:
            continue
        kind = "browser"
        for a in args:
            if a.startswith(b"--type="):
                kind = a[7:].decode()
        if b"crashpad" in args[0]:
            kind = "crashpad"
        out[pid] = (kind, (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND)
    return out


def measure_cpu(browser, seconds, clicks_per_second=0, box=None):
    """% of one core of the renderer and GPU processes together and of all the browser's
    processes over seconds, with clicks at that rate over the bare bottom of the window."""
    pids = browser.processes()
    presents_before = browser.evaluate("Module._quarnix_presents()")
    before = cpu_of(pids)
    start = time.monotonic()
    n = 0
    if clicks_per_second:
        left, top = box[0], box[1]
        row = browser.evaluate("Module._quarnix_steering_row()")
        while True:
            due = start + n / clicks_per_second
            now = time.monotonic()
            if now - start >= seconds:
                break
            if now < due:
                time.sleep(due - now)
            # Along the ship's row, so the ship moves too, and every click can fire.
            x = 40 + (n * 37) % 600
            browser.click(left + x + 0.5, top + row + 0.5)
            n += 1
    else:
        time.sleep(seconds)
    wall = time.monotonic() - start
    after = cpu_of(pids)
    presents = (browser.evaluate("Module._quarnix_presents()") - presents_before) / wall
    by_kind = {}
    for pid, (kind, seconds_after) in after.items():
        if pid in before:
            by_kind[kind] = by_kind.get(kind, 0) + seconds_after - before[pid][1]
    percent = {k: 100 * v / wall for k, v in by_kind.items()}
    shown = percent.get("renderer", 0) + percent.get("gpu-process", 0)
    return shown, sum(percent.values()), percent, n / wall, presents


def report_cpu(label, result):
    shown, whole, percent, rate, presents = result
    parts = ", ".join(f"{k} {v:.2f}" for k, v in sorted(percent.items()) if v)
    print(f"{label}: renderer + GPU {shown:.2f} % of one core (all processes {whole:.2f} %: "
          f"{parts}); {presents:.1f} frames/s{f', {rate:.1f} clicks/s' if rate else ''}")


def open_page(folder, work, seconds_settle=2.0, throttling=1):
    session = devtools_browser.Session(folder, work)
    session.browser.call("Emulation.setFocusEmulationEnabled", enabled=True)
    # Set before the navigation, it slows the page's start as well; it holds across navigations.
    session.browser.call("Emulation.setCPUThrottlingRate", rate=throttling)
    session.browser.open_game(session.server.url, limit=15.0 * throttling)
    time.sleep(seconds_settle)
    return session


def first_frames(folder, work, cache, throttling=1):
    """Navigation to first frame, in ms, over LOADS loads, with the browser's cache on (every
    load after the first a return visit, answered by the page's service worker) or off (the
    worker bypassed too: every load fetches every file from the server)."""
    times = []
    with devtools_browser.Session(folder, work) as s:
        s.browser.call("Network.enable")
        s.browser.call("Network.setCacheDisabled", cacheDisabled=not cache)
        s.browser.call("Network.setBypassServiceWorker", bypass=not cache)
        s.browser.call("Emulation.setCPUThrottlingRate", rate=throttling)
        for _ in range(LOADS):
            s.browser.navigate("about:blank")
            s.browser.wait_for("document.readyState === 'complete' && location.href === "
                               "'about:blank'", 5, "a blank page")
            s.browser.open_game(s.server.url, limit=15.0 * throttling)
            # performance.now() counts from the navigation's start.
            times.append(s.browser.evaluate("window.quarnixFirstFrame"))
    return times


def grid_ticks(browser, seconds):
    """The 64 Hz grid's ticks a second over seconds (those on which a timer ran)."""
    ticks0, now0 = browser.evaluate("[Module._quarnix_ticks(), performance.now()]")
    time.sleep(seconds)
    ticks1, now1 = browser.evaluate("[Module._quarnix_ticks(), performance.now()]")
    return (ticks1 - ticks0) / ((now1 - now0) / 1000)


def report_first_frames(label, times):
    print(f"{label}: median {statistics.median(times):.1f} ms, p99 {p99(times):.1f} ms "
          f"(min {min(times):.1f}, max {max(times):.1f})")


def measure_throttled(game, level85, work, seconds):
    """The figures of a phone's CPU: the grid at level 85 at its heaviest and the game page's
    first frame, with DevTools' throttling."""
    rate = PHONE_THROTTLING
    print(f"\n== the page's CPU slowed {rate} times (Emulation.setCPUThrottlingRate {rate})")
    if level85:
        with open_page(level85, os.path.join(work, "level85_throttled"), throttling=rate) as s:
            no_input = grid_ticks(s.browser, seconds)
            print(f"the game at level 85, no input: {no_input:.2f} grid ticks a second "
                  f"({100 * no_input / 64:.1f} % of 64)")
            ticks0, now0 = s.browser.evaluate("[Module._quarnix_ticks(), performance.now()]")
            busy = measure_cpu(s.browser, seconds, 20, s.browser.canvas_box())
            ticks1, now1 = s.browser.evaluate("[Module._quarnix_ticks(), performance.now()]")
            clicked = (ticks1 - ticks0) / ((now1 - now0) / 1000)
            # No CPU figure here: DevTools slows the page by spinning its main thread, so that
            # an empty page reads about 90 % of one core.
            print(f"the game at level 85, 20 clicks a second: {clicked:.2f} grid ticks a second "
                  f"({100 * clicked / 64:.1f} % of 64); {busy[4]:.1f} frames/s, "
                  f"{busy[3]:.1f} clicks/s")
    else:
        print("the game at level 85: no heaviest_level85_page in this build")
    for cache in (False, True):
        times = first_frames(game, os.path.join(work, f"first_frame_throttled_{cache}"), cache,
                             throttling=rate)
        report_first_frames(f"the game's page, navigation to first frame, cache "
                            f"{'on' if cache else 'off'}", times)


def p99(values):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(0.99 * (len(ordered) - 1))))]


def main(argv):
    throttled_only = "--throttled-only" in argv[1:]
    argv = [a for a in argv if a != "--throttled-only"]
    build = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(SOURCE, "build", "web"))
    seconds = float(argv[2]) if len(argv) > 2 else 20.0
    devtools_browser.end_on_signals()
    baseline = os.path.join(build, "bench", "web", "plain_loop_page")
    game = os.path.join(build, "page")
    # The game's own page at level 85 kept at its heaviest (heaviest_level85_page.cpp).
    level85 = os.path.join(build, "bench", "web", "heaviest_level85_page")
    if not os.path.isfile(os.path.join(level85, "index.html")):
        level85 = None
    if not os.path.isfile(os.path.join(baseline, "index.html")):
        print(f"{PROGRAM}: {baseline} is missing; build the web preset first", file=sys.stderr)
        return 1
    has_game = os.path.isfile(os.path.join(game, "index.html"))
    work = devtools_browser.fresh_folder(os.path.join(build, "tmp", "measure"))
    print(f"headless {os.popen('chromium --version 2>/dev/null').read().strip()}; "
          f"{os.cpu_count()} CPUs ({_cpu_model()}); Linux {os.uname().release}")

    for label, folder in (("the game's page", game if has_game else None),
                          ("the baseline page", baseline)):
        if folder is None:
            continue
        sizes = gzipped_size(folder)
        total = sum(g for _, g in sizes.values())
        print(f"\n== files of {label} ({folder}): {total / 1e6:.3f} MB gzipped "
              f"({sum(r for r, _ in sizes.values()) / 1e6:.3f} MB as they are)")
        for name, (raw, packed) in sizes.items():
            print(f"  {name}: {raw} bytes, {packed} gzipped")

    try:
        if throttled_only:
            if not has_game:
                print(f"{PROGRAM}: {game} is missing; build the web preset first",
                      file=sys.stderr)
                return 1
            measure_throttled(game, level85, work, seconds)
            return 0
        print(f"\n== navigation to first frame, {LOADS} loads")
        for label, folder in (("the game's page", game if has_game else None),
                              ("the baseline page", baseline)):
            for cache in (False, True):
                if folder is None:
                    continue
                times = first_frames(folder, os.path.join(
                    work, f"first_frame_{os.path.basename(folder)}_{cache}"), cache)
                report_first_frames(f"{label}, cache {'on' if cache else 'off'}", times)

        print(f"\n== CPU over {seconds:g} s")
        # The floor: a page with nothing on it, in the same browser.
        empty = devtools_browser.fresh_folder(os.path.join(work, "empty_page"))
        with open(os.path.join(empty, "index.html"), "w") as f:
            f.write("<!doctype html><title>empty</title><script>window.quarnixFirstFrame = "
                    "performance.now(); var Module = {_quarnix_presents: () => 0}</script>")
        with open_page(empty, os.path.join(work, "empty")) as s:
            report_cpu("an empty page", measure_cpu(s.browser, seconds))
        if has_game:
            with open_page(game, os.path.join(work, "start")) as s:
                report_cpu("the game's Start screen", measure_cpu(s.browser, seconds))
        game_busy = None
        if level85:
            with open_page(level85, os.path.join(work, "level85")) as s:
                report_cpu("the game at level 85, no input", measure_cpu(s.browser, seconds))
                game_busy = measure_cpu(s.browser, seconds, 20, s.browser.canvas_box())
                report_cpu("the game at level 85, 20 clicks a second", game_busy)
        else:
            print("the game at level 85: no heaviest_level85_page in this build (it needs the "
                  "game's page targets)")
        with open_page(baseline, os.path.join(work, "baseline")) as s:
            report_cpu("the baseline at level 85, no input", measure_cpu(s.browser, seconds))
            base = measure_cpu(s.browser, seconds, 20, s.browser.canvas_box())
            report_cpu("the baseline at level 85, 20 clicks a second", base)
        if game_busy:
            print(f"\nthe game's page / the baseline, renderer + GPU: "
                  f"{game_busy[0] / base[0]:.3f} ({game_busy[0]:.2f} % / {base[0]:.2f} %)")
        if has_game:
            measure_throttled(game, level85, work, seconds)
    except BrowserError as e:
        print(f"{PROGRAM}: {e}", file=sys.stderr)
        return 1
    return 0


def _cpu_model():
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return "?"


if __name__ == "__main__":
    sys.exit(main(sys.argv))

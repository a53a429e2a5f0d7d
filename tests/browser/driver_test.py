#!/usr/bin/python3
# The browser driver itself (QUARNIX_BROWSER: chromium, firefox or webkit), on the benchmarks'
# baseline page: it reads a live page, says in one line when the browser is missing, and leaves
# no process of the browser's behind however its run ends.
# Usage: driver_test.py reads|no_browser|ended PAGE_DIR WORK_DIR
import os
import signal
import subprocess
import sys
import time

# Nothing compiled is written beside the sources.
sys.dont_write_bytecode = True

import browser_driver  # noqa: E402
from browser_driver import Failure  # noqa: E402

HERE = os.path.abspath(__file__)


def case_reads(page, work):
    """The first frame, the exported counters and the canvas's pixels, all live."""
    with browser_driver.Session(page, os.path.join(work, "browser")) as s:
        s.browser.open_game(s.server.url)
        first = s.browser.canvas_picture()
        if (first.width, first.height) != (697, 608):
            raise Failure(f"the canvas read back as {first.width} × {first.height}")
        # The counter runs: 32 ticks (half a second's) are seen within a deadline a busy
        # machine keeps, and never more than the 64 Hz grid gives in the time they took.
        ticks0, before0, _ = s.browser.ticks()
        s.browser.wait_for(f"Module._quarnix_ticks() >= {ticks0 + 31}", 10,
                           "32 ticks of the counter")
        ticks1, _, after1 = s.browser.ticks()
        longest = (after1 - before0) / 1000
        if ticks1 - ticks0 > longest * 64 + 1:
            raise Failure(f"{ticks1 - ticks0} ticks in at most {longest:.3f} s, more than the "
                          f"64 Hz grid gives")
        # The enemies move every tick, so a read differs from the first once they have moved.
        browser_driver.wait_until(lambda: s.browser.canvas_picture().pixels != first.pixels,
                                  10, lambda _: Failure("the canvas read back the same for "
                                                        "10 s while the enemies moved"))
        engine = s.browser.name
    # The profile went where it was asked to go (WebKitGTK's driver takes none: its browser
    # keeps its files in the home the driver gives it).
    folder = os.path.join(work, "browser", "home" if engine == "webkit" else "profile")
    if not [name for name in os.listdir(folder) if name != "user.js"]:  # the driver's own
        raise Failure(f"the browser wrote nothing into {folder}, the folder it was given")


# What a test says with no browser of the engine's on PATH.
MISSING = {"chromium": "chromium is missing; install the Debian package chromium",
           "firefox": "firefox-esr is missing; install the Debian package firefox-esr",
           "webkit": "WebKitWebDriver or MiniBrowser is missing; install the Debian package "
                     "webkit2gtk-driver"}


def case_no_browser(page, work):
    """With no browser on PATH: one line on stderr saying what to install, status 1."""
    run = subprocess.run([sys.executable, HERE, "hold", page, os.path.join(work, "held")],
                         env=dict(os.environ, PATH=os.path.join(work, "empty")),
                         capture_output=True, text=True, timeout=60)
    want = f"quarnix-browser-test: {MISSING[browser_driver.engine_name()]}\n"
    if run.returncode != 1 or run.stderr != want:
        raise Failure(f"status {run.returncode}, stderr {run.stderr!r}; expected 1 and {want!r}")


def case_ended(page, work):
    """A run ended by SIGTERM (CTest's timeout) or by SIGKILL leaves no browser process."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        held = subprocess.Popen([sys.executable, HERE, "hold", page,
                                 os.path.join(work, f"held_{sig.name}")],
                                stdout=subprocess.PIPE, text=True)
        try:
            line = held.stdout.readline()
            if not line.startswith("pids "):
                raise Failure(f"the held run said {line!r}")
            pids = [int(p) for p in line.split()[1:]]
            held.send_signal(sig)
            held.wait(timeout=20)
        finally:
            if held.poll() is None:
                held.kill()
                held.wait()
        browser_driver.wait_until(
            lambda: not browser_driver.still_running(pids), 10, lambda _: Failure(
                f"after {sig.name}, the browser's processes "
                f"{browser_driver.still_running(pids)} are still running"), pause=0.1)


def hold(page, work):
    """The page open, its browser's processes printed, until this process is ended."""
    browser_driver.end_on_signals()
    with browser_driver.Session(page, browser_driver.fresh_folder(work)) as s:
        s.browser.open_game(s.server.url)
        print("pids", *s.browser.processes(), flush=True)
        time.sleep(60)


CASES = {"reads": case_reads, "no_browser": case_no_browser, "ended": case_ended, "hold": hold}


def main(argv):
    if len(argv) != 4 or argv[1] not in CASES:
        print(f"usage: driver_test.py {'|'.join(CASES)} PAGE_DIR WORK_DIR", file=sys.stderr)
        return 2
    case, page, work = argv[1], os.path.abspath(argv[2]), os.path.abspath(argv[3])
    if case != "hold":
        browser_driver.end_on_signals()
        browser_driver.fresh_folder(work)
    return browser_driver.run_test(case, lambda: CASES[case](page, work))


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
# The browser driver itself, on the benchmarks' baseline page: it reads a live page, says in one
# line when chromium is missing, and leaves no browser process behind however its run ends.
# Usage: driver_test.py reads|no_browser|ended PAGE_DIR WORK_DIR
import os
import signal
import subprocess
import sys
import time

# Nothing compiled is written beside the sources.
sys.dont_write_bytecode = True

import devtools_browser  # noqa: E402
from devtools_browser import Failure  # noqa: E402

HERE = os.path.abspath(__file__)


def case_reads(page, work):
    """The first frame, the exported counters and the canvas's pixels, all live."""
    with devtools_browser.Session(page, os.path.join(work, "browser")) as s:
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
        devtools_browser.wait_until(lambda: s.browser.canvas_picture().pixels != first.pixels,
                                    10, lambda _: Failure("the canvas read back the same for "
                                                          "10 s while the enemies moved"))
    # The profile went where it was asked to go.
    if not os.listdir(os.path.join(work, "browser", "profile")):
        raise Failure("chromium wrote nothing into the profile folder it was given")


def case_no_browser(page, work):
    """With no chromium on PATH: one line on stderr saying what to install, status 1."""
    run = subprocess.run([sys.executable, HERE, "hold", page, os.path.join(work, "held")],
                         env=dict(os.environ, PATH=os.path.join(work, "empty")),
                         capture_output=True, text=True, timeout=60)
    want = ("quarnix-browser-test: chromium is missing; install the Debian package chromium\n")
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
        devtools_browser.wait_until(
            lambda: not devtools_browser.still_running(pids), 10, lambda _: Failure(
                f"after {sig.name}, chromium's processes "
                f"{devtools_browser.still_running(pids)} are still running"), pause=0.1)


def hold(page, work):
    """The page open, its browser's processes printed, until this process is ended."""
    devtools_browser.end_on_signals()
    with devtools_browser.Session(page, devtools_browser.fresh_folder(work)) as s:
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
        devtools_browser.end_on_signals()
        devtools_browser.fresh_folder(work)
    return devtools_browser.run_test(case, lambda: CASES[case](page, work))


if __name__ == "__main__":
    sys.exit(main(sys.argv))

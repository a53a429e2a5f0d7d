# What the storm and the long play read off the checked pages (checked_page_host.cpp): the
# page's report, its memory, its console's errors and its ticks in play.
import json
import os
import sys
import time

WIDTH, HEIGHT = 697, 608
KIB = 1024


# The storm's and the long play's failures are the driver's.
import browser_driver  # noqa: E402
import chromium_devtools  # noqa: E402
from browser_driver import Failure  # noqa: E402,F401


def env_number(name, fallback):
    """A whole number from the environment (QUARNIX_STORM_SEED and the like), else fallback."""
    value = os.environ.get(name, "")
    return int(value) if value.isdigit() else fallback


def long_run():
    """Whether QUARNIX_LONG asks for the long runs."""
    return os.environ.get("QUARNIX_LONG", "") not in ("", "0")


# The page's report with the canvas's place in the page, in one evaluation.
LOOK = ("Runtime.evaluate", dict(returnByValue=True, expression=(
    "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
    " return [UTF8ToString(Module._quarnix_checked_report()),"
    " [r.left, r.top, r.width, r.height]] })()")))


def main(argv, program, label, run):
    """The command line of the storm's and the long play's scripts: PAGE_DIR WORK_DIR, and
    run(page, work) as the test label."""
    if len(argv) != 3:
        print(f"usage: {program} PAGE_DIR WORK_DIR", file=sys.stderr)
        return 2
    browser_driver.end_on_signals()
    page, work = (os.path.abspath(a) for a in argv[1:3])
    work = browser_driver.fresh_folder(work)
    return browser_driver.run_test(label, lambda: run(page, work))


def start(browser, url):
    """A desktop browser's page at url, focused, until its first frame."""
    browser.call("Emulation.setFocusEmulationEnabled", enabled=True)
    browser.call("Emulation.setDeviceMetricsOverride", width=1024, height=768,
                 deviceScaleFactor=1, mobile=False)
    browser.open_game(url)
    # The mouse's back and forward buttons and Alt+Left are the browser's own ways back: with
    # no page before this one, they leave it where it is.
    browser.call("Page.resetNavigationHistory")


def read_look(result):
    """(report, canvas box) from the answer to LOOK."""
    if "exceptionDetails" in result:
        raise Failure(f"the page's report could not be read: "
                      f"{chromium_devtools.exception_text(result['exceptionDetails'])}")
    text, box = result["result"]["value"]
    return json.loads(text), tuple(box)


def look(browser):
    return read_look(browser.call(LOOK[0], **LOOK[1]))


def expect_no_fault(report, context):
    if report.get("faults"):
        raise Failure(f"{report['faults']} faults, the first {report['first_fault']} ({context})")


def memory(browser):
    """The WebAssembly memory, the part of it malloc holds, and the JavaScript heap after a
    collection."""
    browser.call("HeapProfiler.collectGarbage")
    heap = browser.call("Runtime.getHeapUsage")
    report, _ = look(browser)
    return {"memory": report["memory"], "heap_in_use": report["heap_in_use"],
            "js_heap": heap["usedSize"], "games_over": report["games_over"]}


def expect_memory_flat(first, last, games):
    print(f"memory after game {first['games_over']} / after game {last['games_over']}: "
          f"WebAssembly memory {first['memory'] // KIB} / {last['memory'] // KIB} KiB, malloc's "
          f"{first['heap_in_use']} / {last['heap_in_use']} bytes, JavaScript heap "
          f"{first['js_heap']} / {last['js_heap']} bytes")
    if last["memory"] > first["memory"]:
        raise Failure(f"the WebAssembly memory grew from {first['memory']} to {last['memory']} "
                      f"bytes between the first game's end and game {games}'s")
    # Captions come and go with the scores shown: malloc's figure wanders by a few KiB, where a
    # block lost a pass or a few KiB a game would add up to far more.
    if last["heap_in_use"] - first["heap_in_use"] > 256 * KIB:
        raise Failure(f"malloc's heap grew from {first['heap_in_use']} to "
                      f"{last['heap_in_use']} bytes between the first game's end and game "
                      f"{games}'s")
    # The page makes no JavaScript objects that live on; what the browser keeps of its own (its
    # caches, DevTools's bookkeeping) wanders by some KiB.
    if last["js_heap"] - first["js_heap"] > 256 * KIB:
        raise Failure(f"the JavaScript heap grew from {first['js_heap']} to {last['js_heap']} "
                      f"bytes between the first game's end and game {games}'s")


def expect_no_console_errors(browser, context):
    errors = browser.page_errors()
    if errors:
        raise Failure(f"{len(errors)} errors on the console ({context}):\n  " +
                      "\n  ".join(errors[:20]))


def start_game(browser, limit=10.0):
    """Clicks Start or New game until a game is in play. The canvas's place is read again
    before every click: a new viewport takes effect at the page's next frame."""
    deadline = time.monotonic() + limit
    while True:
        report, box = look(browser)
        if report.get("playing"):
            return
        if time.monotonic() > deadline:
            raise Failure(f"no game in play {limit:g} s after clicks on its button: {report}")
        button = report["start_button" if report.get("start_shown") else "new_button"]
        browser.click(box[0] + (button[0] + 0.5) * box[2] / WIDTH,
                      box[1] + (button[1] + 0.5) * box[3] / HEIGHT)
        time.sleep(0.2)


def ticks_in_play(browser, span=2.0, tries=5):
    """The grid ticks a second over span seconds of a game in play, no input meanwhile: at
    least 95 % of 64, which a loop that woke only for its 100 ms heartbeat, merging the ticks
    it slept through, falls far below. A game that ends meanwhile is started again."""
    for _ in range(tries):
        start_game(browser)
        before = browser.evaluate("[Module._quarnix_ticks(), performance.now()]")
        time.sleep(span)
        after = browser.evaluate("[Module._quarnix_ticks(), performance.now()]")
        report, _ = look(browser)
        if not report.get("playing"):
            continue
        seconds = (after[1] - before[1]) / 1000
        count = after[0] - before[0]
        if count < 0.95 * 64 * seconds:
            raise Failure(f"{count} grid ticks in {seconds:.2f} s of play: the page no longer "
                          f"keeps the 64 Hz grid (at least {0.95 * 64 * seconds:.0f})")
        return count / seconds
    raise Failure(f"no game stayed in play for {span:g} s in {tries} tries")

#!/usr/bin/python3
# The game's page in a browser (QUARNIX_BROWSER: chromium, firefox or webkit): one case a run,
# named on the command line.
# Usage: page_test.py CASE PAGE_DIR WORK_DIR OUT_DIR [GOLDEN.png]
#   CASE: picture (the canvas equals GOLDEN.png), play, start_keys, keys_on_start (the canvas
#   stays GOLDEN.png), ticks and hidden (on level85_page/), wake (on busy_page/), pixel_ratios
#   (the screenshot equals GOLDEN.png in blocks), bad_hosts
#   WORK_DIR holds the browser's profile, caches and temporary files (emptied first); a picture
#   that differs is kept in OUT_DIR with a diff beside it.
import itertools
import os
import re
import sys
import time

# Nothing compiled is written beside the sources.
sys.dont_write_bytecode = True

import browser_driver  # noqa: E402
import page_checks  # noqa: E402
import png_pixels  # noqa: E402
from browser_driver import BrowserError, Failure  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))

# The designed picture's places, in its pixels.
START_BUTTON = (348, 300)  # the middle of the Start button
SHIP_TOP = 512             # the ship's row: shiptop 7680 twips
SHIP_HOME = 328            # the ship's left edge when a game starts
PLAYFIELD_TOP = 48         # the rows above hold the score and the energy bar
SHOT = 0xFFFF00


def ship_picture():
    """The ship, 41 × 41, from the game's own XPM source."""
    with open(os.path.join(SOURCE, "images", "xpm", "shipimage.xpm")) as f:
        rows = re.findall(r'"([^"]*)"', f.read())
    width, height, colours, per = (int(v) for v in rows[0].split())
    table = {}
    for line in rows[1:1 + colours]:
        key, rest = line[:per], line[per:].split()
        table[key] = int(rest[rest.index("c") + 1].lstrip("#"), 16)
    pixels = [table[row[i:i + per]] for row in rows[1 + colours:1 + colours + height]
              for i in range(0, width * per, per)]
    return png_pixels.Picture(width, height, pixels)


def ship_at(picture, ship, left):
    """Whether the ship is drawn with its left edge at column left."""
    for y in range(ship.height):
        start = (SHIP_TOP + y) * picture.width + left
        if picture.pixels[start:start + ship.width] != ship.pixels[y * ship.width:
                                                                   (y + 1) * ship.width]:
            return False
    return True


class PageTest:
    def __init__(self, page, work, out):
        self.page, self.work, self.out = page, work, out
        self.session = None

    @property
    def browser(self):
        return self.session.browser

    def open(self, folder=None, ratio=None):
        self.session = browser_driver.Session(folder or self.page,
                                              os.path.join(self.work, "browser"))
        self.browser.keep_focus()
        self.browser.set_device_pixel_ratio(ratio or 1)
        self.browser.open_game(self.session.server.url)
        self.left, self.top, width, height = self.browser.canvas_box()
        if ratio is None and (width, height) != (697, 608):
            raise Failure(f"the canvas is {width:g} × {height:g} CSS pixels, expected 697 × 608")

    def close(self):
        if self.session is not None:
            self.session.close()

    def steering_row(self):
        """The picture's row where the pointer steers the ship at every x, as the game's core
        has it."""
        return self.browser.evaluate("Module._quarnix_steering_row()")

    def at(self, x, y):
        """The page's place of the designed picture's pixel (x, y), at its middle."""
        return self.left + x + 0.5, self.top + y + 0.5

    def until(self, check, what, limit=5.0, again=None):
        """The canvas's picture once check holds of it; Failure with the last one kept. again,
        where given, is done before every look."""
        last = []

        def look():
            if again is not None:
                again()
            last[:] = [self.browser.canvas_picture()]
            return last[0] if check(last[0]) else None

        return browser_driver.wait_until(look, limit, lambda _: Failure(
            f"not seen within {limit:g} s: {what}; last picture: {self.keep(last[0], what)}"),
            pause=0.03)

    def keep(self, picture, what, want=None):
        os.makedirs(self.out, exist_ok=True)
        name = re.sub(r"[^a-z0-9]+", "_", what.lower()).strip("_")
        path = os.path.join(self.out, name + ".png")
        png_pixels.write(path, picture)
        if want is not None and (want.width, want.height) == (picture.width, picture.height):
            diff = os.path.join(self.out, name + ".diff.png")
            png_pixels.write(diff, png_pixels.diff_picture(picture, want))
            return f"{path} (diff {diff})"
        return path

    def expect_picture(self, got, want, what):
        why = png_pixels.difference(got, want)
        if why:
            raise Failure(f"{what}: {why}; picture kept as {self.keep(got, what, want)}")

    def expect_no_console_errors(self, what):
        page_checks.expect_no_console_errors(self.browser, what)


def case_picture(t, golden):
    """The canvas, once its first frame is presented, equals the golden picture."""
    want = png_pixels.read(golden)
    t.open()
    name = os.path.basename(golden)[:-4]
    t.expect_picture(t.browser.canvas_picture(), want, name)
    t.expect_no_console_errors("at the Start screen")


def case_play(t, _golden):
    """A click at Start starts a game, the ship follows the pointer, a click fires a rising
    shot, and the pointer is hidden over the playfield in play but not before."""
    ship = ship_picture()
    t.open()
    cursor = "getComputedStyle(document.getElementById('canvas')).cursor"
    t.browser.mouse_move(*t.at(200, 400))
    if t.browser.evaluate(cursor) == "none":
        raise Failure("the pointer is hidden over the playfield on the Start screen")
    t.browser.click(*t.at(*START_BUTTON))
    t.until(lambda p: ship_at(p, ship, SHIP_HOME), f"the ship at {SHIP_HOME} after Start")
    # The ship's left edge follows the pointer over the bare window, in its row and below. A
    # move that lands on the enemy, which goes where the draws send it, leaves the ship where it
    # is, as the rules say: the pointer moves again, between that row and the one above, until
    # the enemy has gone by.
    row = t.steering_row()
    for x, y in ((200, row), (450, 530), (120, row)):
        rows = itertools.cycle((y, y - 1))
        t.until(lambda p: ship_at(p, ship, x), f"the ship at {x} after the pointer moved to "
                f"({x}, {y})", again=lambda: t.browser.mouse_move(*t.at(x, next(rows))))
    # The gun is in the middle of the ship's 41 columns. A shot crosses the playfield in 20
    # ticks (312 ms), faster than whole pictures can be read, so the page reads that column
    # itself at every frame, from before the click on.
    gun = 120 + 20
    t.browser.read_column_tops(gun, PLAYFIELD_TOP + 1, SHIP_TOP, SHOT, 5000)
    t.browser.click(*t.at(120, row))
    tops = t.browser.column_tops()
    seen = [y for y in tops if y is not None]
    if not seen or min(seen) >= seen[0]:
        raise Failure(f"no shot rising at column {gun}: its topmost rows frame by frame were "
                      f"{tops}")
    t.browser.mouse_move(*t.at(300, 300))
    browser_driver.wait_until(lambda: t.browser.evaluate(cursor) == "none", 5, lambda _: Failure(
        f"the pointer is shown over the playfield in play (cursor: {t.browser.evaluate(cursor)})"),
        pause=0.05)
    t.expect_no_console_errors("in play")


# The keys as DevTools sends them: the DOM's key and code, the virtual-key number, the text.
KEYS = {"S": ("s", "KeyS", 83, "s"), "N": ("n", "KeyN", 78, "n"),
        "Space": (" ", "Space", 32, " "), "Enter": ("Enter", "Enter", 13, "\r"),
        "Tab": ("Tab", "Tab", 9, "")}

# Every keydown from now on, kept so that whether its default was prevented can be read once
# all its listeners have run.
RECORD_KEYS = """window.quarnixKeys = [];
window.addEventListener('keydown', e => window.quarnixKeys.push(e), true); true"""
KEYS_PREVENTED = "window.quarnixKeys.map(e => [e.key, e.defaultPrevented])"


def press(t, name, shift=False):
    t.browser.key(*KEYS[name], shift=shift)


def case_start_keys(t, _golden):
    """Each of the start keys on the Start screen starts a game: S as the button's access key,
    Space and Enter as the focused button's keys; and the browser's own action for it (Space
    scrolls, Enter may submit) is prevented, so the game alone has the key."""
    ship = ship_picture()
    t.open()
    for name in ("S", "Space", "Enter"):
        t.browser.open_game(t.session.server.url)
        t.browser.evaluate(RECORD_KEYS)
        t.browser.mouse_move(*t.at(200, 400))
        press(t, name)
        t.until(lambda p: ship_at(p, ship, SHIP_HOME), f"the ship at {SHIP_HOME} after {name}")
        seen = t.browser.evaluate(KEYS_PREVENTED)
        if not seen or not all(prevented for _, prevented in seen):
            raise Failure(f"{name}'s default was not prevented: the page saw keydowns "
                          f"(key, defaultPrevented) {seen}")
        print(f"{name}: a game started; keydowns (key, defaultPrevented) {seen}")


def case_keys_on_start(t, golden):
    """On the Start screen Tab and Shift+Tab keep the focus on Start, the only button shown,
    and N does nothing (New game is hidden): the picture stays the golden one, no frame is
    presented, the focus stays on the canvas, and Enter then starts a game."""
    want = png_pixels.read(golden)
    ship = ship_picture()
    t.open()
    t.browser.mouse_move(*t.at(200, 400))
    for name, shift in (("Tab", False), ("Tab", True), ("N", False)):
        presents = t.browser.evaluate("Module._quarnix_presents()")
        ticks = t.browser.evaluate("Module._quarnix_ticks()")
        press(t, name, shift)
        # A change would show within a dozen ticks: the loop is seen to run as many first.
        t.browser.wait_for(f"Module._quarnix_ticks() >= {ticks + 12}", 10,
                           "a dozen ticks after the key")
        what = ("Shift+" if shift else "") + name
        t.expect_picture(t.browser.canvas_picture(), want, f"the Start screen after {what}")
        if t.browser.evaluate("document.activeElement && document.activeElement.id") != "canvas":
            raise Failure(f"{what} took the page's focus off the canvas")
        if t.browser.evaluate("Module._quarnix_presents()") != presents:
            raise Failure(f"{what} on the Start screen presented a frame")
    press(t, "Enter")
    t.until(lambda p: ship_at(p, ship, SHIP_HOME), f"the ship at {SHIP_HOME} after Enter")


def case_ticks(t, _golden):
    """In play (level 85, where the enemies' main tick changes the picture every tick) the
    page runs the 64 Hz grid: a loop that woke only for its 100 ms heartbeat would merge the
    ticks between and run about 20 a second."""
    t.open()
    window = 3.0  # the game at level 85 without a player lasts about 4.5 s
    first = t.browser.evaluate("window.quarnixFirstFrame")
    ticks0, before0, after0 = t.browser.ticks()
    t.browser.wait_for(f"performance.now() >= {after0 + window * 1000}", window + 30,
                       f"{window:g} s of the page's clock")
    ticks1, before1, after1 = t.browser.ticks()
    presents1 = t.browser.evaluate("Module._quarnix_presents()")
    count = ticks1 - ticks0
    # Each count moved between two looks: the span between the moves is at least the shorter
    # and at most the longer of the spans between those looks.
    shortest, longest = (before1 - after0) / 1000, (after1 - before0) / 1000
    # Still in play at the window's end: frames come as the enemies move, which a game over
    # stops.
    t.browser.wait_for(f"Module._quarnix_presents() > {presents1}", 5,
                       f"a frame presented after the window (from {(after0 - first) / 1000:.2f}"
                       f" s to {(after1 - first) / 1000:.2f} s after the first frame): the game "
                       f"is still in play")
    # A loop that stepped once a browser frame (60 Hz) would run 94 %; a busy machine may delay
    # turns, which the grid makes up for unless a spell is long enough to merge ticks.
    low, high = shortest * 64 * 0.95, longest * 64 + 1
    if not low <= count <= high:
        raise Failure(f"{count} ticks in play in {shortest:.3f} to {longest:.3f} s, expected "
                      f"64 a second (at least {low:.1f}, at most {high:.1f})")
    print(f"{count} ticks in play in {shortest:.3f} to {longest:.3f} s "
          f"({count / longest:.2f} to {count / shortest:.2f} a second)")


# From the moment the page is shown again, the grid ticks run since then at each look, with the
# page's ms since then, for ms: started while the page is hidden, awaited once it is shown.
TICKS_ONCE_SHOWN = """window.quarnixShown = new Promise(done => {
  document.addEventListener('visibilitychange', () => {
    const shown = performance.now(), ticks = Module._quarnix_ticks(), seen = [];
    const look = () => {
      const now = performance.now();
      seen.push([now - shown, Module._quarnix_ticks() - ticks]);
      if (now - shown < %(ms)d) setTimeout(look, 0); else done(seen);
    };
    look();
  }, {once: true});
}), true"""


def case_hidden(t, _golden):
    """In play (level 85, whose enemies move every tick) the game stands still while its page
    is hidden behind another tab, where the browser would still run a turn a second: no tick
    and no frame for 2 s. Shown again, it goes on from where it was at the grid's pace, with no
    burst of the ticks it missed: never more ticks since the return than 64 a second gives,
    but for the few quiet ones of the turn it was sleeping towards and the one due."""
    t.open()
    # Emulated focus keeps a page visible whatever tab is in front.
    t.browser.call("Emulation.setFocusEmulationEnabled", enabled=False)
    own = t.browser.call("Target.getTargetInfo")["targetInfo"]["targetId"]
    other = t.browser.call("Target.createTarget", url="about:blank")["targetId"]
    t.browser.call("Target.activateTarget", targetId=own)
    t.browser.wait_for("document.visibilityState === 'visible'", 5, "the page shown")
    ticks = t.browser.evaluate("Module._quarnix_ticks()")
    t.browser.wait_for(f"Module._quarnix_ticks() >= {ticks + 16}", 10, "16 ticks in play")
    t.browser.call("Target.activateTarget", targetId=other)
    t.browser.wait_for("document.visibilityState === 'hidden'", 5, "the page hidden")
    hidden = t.browser.evaluate("[Module._quarnix_ticks(), Module._quarnix_presents(), "
                                "performance.now()]")
    picture = t.browser.canvas_picture()
    t.browser.evaluate(TICKS_ONCE_SHOWN % {"ms": 500})
    t.browser.wait_for(f"performance.now() >= {hidden[2] + 2000}", 30, "2 s of the page's clock")
    still = t.browser.evaluate("[Module._quarnix_ticks(), Module._quarnix_presents()]")
    if still != hidden[:2]:
        raise Failure(f"hidden for 2 s the game ran on: ticks and frames {hidden[:2]} became "
                      f"{still}")
    t.expect_picture(t.browser.canvas_picture(), picture, "the picture while hidden")
    t.browser.call("Target.activateTarget", targetId=own)
    seen = t.browser.evaluate("window.quarnixShown")
    bursts = [(ms, count) for ms, count in seen if count > 64 * ms / 1000 + 8]
    if bursts:
        raise Failure(f"shown again the game ran a burst of ticks (ms since shown, ticks): "
                      f"{bursts[:5]}")
    ms, count = seen[-1]
    if count < 0.5 * 64 * ms / 1000:
        raise Failure(f"shown again the game did not go on: {count} ticks in {ms:.0f} ms")
    print(f"hidden for 2 s: no tick, no frame; shown: {count} ticks in {ms:.0f} ms, the most "
          f"ahead of 64 a second {max(c - 64 * m / 1000 for m, c in seen):.1f}")


# From the pointer's move to the frame it presents, in ms (null if none within 3 s):
# started before the move is sent, awaited after.
MOVE_TO_FRAME = """window.quarnixMoved = new Promise(done => {
  const presents = Module._quarnix_presents();
  let moved = null;
  window.addEventListener('mousemove', () => { moved = performance.now(); },
                          {capture: true, once: true});
  const end = performance.now() + 3000;
  const look = () => {
    if (moved !== null && Module._quarnix_presents() !== presents) {
      done(performance.now() - moved);
    } else if (performance.now() > end) {
      done(null);
    } else {
      setTimeout(look, 0);
    }
  };
  look();
}), true"""


def case_wake(t, _golden):
    """On the level that stands still (no timer runs, so the loop sleeps its 100 ms heartbeat)
    a pointer move wakes the loop at once: the ship's move is presented within a few ms, where a
    loop that waited for its heartbeat would take 50 ms at the median."""
    t.open()
    latencies = []
    row = t.steering_row()
    # Along the ship's row below the ship, clear of the level's enemies.
    for x in itertools.islice(itertools.cycle((120, 200, 450, 600)), 21):
        t.browser.evaluate(MOVE_TO_FRAME)
        t.browser.mouse_move(*t.at(x, row))
        latencies.append(t.browser.evaluate("window.quarnixMoved"))
    seen = sorted(ms for ms in latencies if ms is not None)
    if len(seen) < len(latencies) - 2:
        raise Failure(f"of {len(latencies)} pointer moves {len(latencies) - len(seen)} "
                      f"presented no frame within 3 s: {latencies}")
    median = seen[len(seen) // 2]
    if median > 30:
        raise Failure(f"a pointer move's frame came {median:.1f} ms after it at the median "
                      f"(bound 30 ms; the heartbeat is 100 ms): {latencies}")
    print(f"pointer move to its frame: median {median:.1f} ms, slowest {seen[-1]:.1f} ms of "
          f"{len(seen)}")


def case_pixel_ratios(t, golden):
    """At each device pixel ratio the screenshot of the canvas is the picture in whole blocks of
    floor(ratio) device pixels, and a click at Start's place on the page, through the page's
    scale, starts a game."""
    picture = png_pixels.read(golden)
    ship = ship_picture()
    t.open()
    for ratio in (1.5, 2, 2.5, 3):
        block = int(ratio)
        t.browser.set_device_pixel_ratio(ratio)
        t.browser.open_game(t.session.server.url)
        left, top, width, height = t.browser.canvas_box()
        shot = t.browser.screenshot(left, top, width, height)
        t.expect_picture(shot, png_pixels.enlarged(picture, block),
                         f"{os.path.basename(golden)[:-4]} at ratio {ratio:g}")
        # The designed pixel's middle, in the page's CSS pixels.
        x, y = (left + (START_BUTTON[0] + 0.5) * width / picture.width,
                top + (START_BUTTON[1] + 0.5) * height / picture.height)
        t.browser.click(x, y)
        t.until(lambda p: ship_at(p, ship, SHIP_HOME),
                f"the ship at {SHIP_HOME} after a click at ({x:.2f}, {y:.2f}) at ratio {ratio:g}")
        print(f"ratio {ratio:g}: {width:.3f} × {height:.3f} CSS pixels, blocks of {block}; "
              f"Start clicked at ({x:.2f}, {y:.2f})")


def other_build_data(page):
    """quarnix.data as a build that packs the same two fonts the other way round makes it: the
    same size, every file at another place."""
    with open(os.path.join(page, "quarnix.data"), "rb") as f:
        data = f.read()
    # The loader's table of the files in it: {"start": 0, "end": N} from emscripten 3.1.6,
    # {start:0,end:N} from 3.1.69 (Debian 13).
    with open(os.path.join(page, "quarnix.js"), encoding="utf-8") as f:
        first = re.search(r'"?start"?: *0, *"?end"?: *(\d+)', f.read())
    if first is None:
        raise Failure("quarnix.js holds no table of quarnix.data's files (start 0, end N) "
                      "that this test can read")
    first_end = int(first.group(1))
    return data[first_end:] + data[:first_end]


def bad_host_case(t, url, file, fault, want):
    """The page at url, its file served with fault, within 5 s: where want is None, the game
    plays; else #status shows one line matching want, and the game has not started. What was
    wrong, else "" after a line saying what was seen."""
    t.browser.navigate("about:blank")
    t.browser.wait_for("location.href === 'about:blank'", 10, "the blank page")
    started = time.monotonic()
    t.browser.navigate(url)
    try:
        outcome = t.browser.wait_for(
            "(s => s && s.textContent || typeof window.quarnixFirstFrame === 'number' && "
            "'(plays)')(document.getElementById('status'))", 5,
            "a line in #status or the first frame")
    except BrowserError as e:
        return str(e)
    took = time.monotonic() - started
    if want is None:
        served = t.browser.evaluate(f"fetch('{file}').then(r => r.headers.get('content-type'))")
        if outcome != "(plays)" or served != fault.content_type:
            return f"expected the game to play, got {outcome!r} (served as {served})"
        print(f"{file} {fault}: {took:.2f} s to the first frame")
        return ""
    size = os.path.getsize(os.path.join(t.page, file))
    pattern = "quarnix: .*" + want.format(file=re.escape(file), size=size)
    shown = t.browser.evaluate("getComputedStyle(document.getElementById('status')).display")
    if not re.fullmatch(pattern + ".*", outcome) or "\n" in outcome or shown == "none":
        return (f"#status says {outcome!r} (shown: {shown != 'none'}); expected one line "
                f"matching {pattern!r}")
    if t.browser.evaluate(browser_driver.STARTED):
        return "the game started though a file was not this build's"
    print(f"{file} {fault}: {took:.2f} s: {outcome}")
    return ""


def case_bad_hosts(t, _golden):
    """Each file served as a bad host or a broken upload serves it: a wrong type still plays;
    a missing file (404), a failing host (500), a file cut short and a .data of another build
    each end, within seconds, in one line in #status that names the file and what to do, and
    nothing of the program runs."""
    Fault = browser_driver.Fault
    size = lambda name: os.path.getsize(os.path.join(t.page, name))  # noqa: E731
    plays = None
    host_404 = r"the host answered 404 Not Found for the game's {file}; put {file} beside"
    host_500 = r"the host failed to send the game's {file} \(500 Internal Server Error\)"
    cut = r"the game's {file} is cut short \(\d+ of {size} bytes\), as a partial upload .*; upload"
    other = (r"the game's {file} on the host is not the one this page was built with \(.*\), "
             r"as .*; reload the page in a while")
    table = [
        ("quarnix.wasm", Fault(content_type="application/octet-stream"), plays),
        ("quarnix.wasm", Fault(content_type="text/plain"), plays),
        ("quarnix.js", Fault(status=404), host_404),
        ("quarnix.wasm", Fault(status=404), host_404),
        ("quarnix.data", Fault(status=404), host_404),
        ("quarnix.js", Fault(status=500), host_500),
        ("quarnix.wasm", Fault(status=500), host_500),
        ("quarnix.data", Fault(status=500), host_500),
        ("quarnix.js", Fault(cut=0), cut),
        ("quarnix.js", Fault(cut=size("quarnix.js") // 2), cut),
        ("quarnix.wasm", Fault(cut=size("quarnix.wasm") // 2), cut),
        ("quarnix.wasm", Fault(cut=size("quarnix.wasm") - 1), cut),
        ("quarnix.data", Fault(cut=size("quarnix.data") // 2), cut),
        # A font one byte short would still open: only the page's check of the bytes sees it.
        ("quarnix.data", Fault(cut=size("quarnix.data") - 1), cut),
        ("quarnix.data", Fault(body=other_build_data(t.page)), other),
    ]
    t.session = browser_driver.Session(t.page, os.path.join(t.work, "browser"))
    wrong = []
    for file, fault, want in table:
        # Every case is a first visit: a server of its own, at another port, is another origin,
        # with nothing in the browser's caches (its memory cache too) and no service worker.
        server = browser_driver.StaticServer(t.page)
        try:
            server.faults[file] = fault
            t.browser.serve_through(server)
            why = bad_host_case(t, server.url, file, fault, want)
        finally:
            server.close()
        if why:
            wrong.append(f"{file} {fault}: {why}")
    if wrong:
        raise Failure(f"{len(wrong)} of {len(table)} cases wrong:\n  " + "\n  ".join(wrong))


CASES = {"picture": case_picture, "play": case_play, "start_keys": case_start_keys,
         "keys_on_start": case_keys_on_start, "ticks": case_ticks, "wake": case_wake,
         "pixel_ratios": case_pixel_ratios, "bad_hosts": case_bad_hosts, "hidden": case_hidden}


def run_case(argv, program, fixture, cases):
    """The command line of this script and of those built on its fixture (phone_test.py):
    CASE PAGE_DIR WORK_DIR OUT_DIR [GOLDEN.png], the case run on a fixture of that class."""
    if len(argv) not in (5, 6) or argv[1] not in cases:
        print(f"usage: {program} {'|'.join(cases)} PAGE_DIR WORK_DIR OUT_DIR [GOLDEN.png]",
              file=sys.stderr)
        return 2
    browser_driver.end_on_signals()
    case, page, work, out = argv[1:5]
    golden = argv[5] if len(argv) == 6 else None
    t = fixture(os.path.abspath(page), browser_driver.fresh_folder(os.path.abspath(work)),
                os.path.abspath(out))
    try:
        return browser_driver.run_test(case, lambda: cases[case](t, golden),
                                         lambda: t.session and t.session.browser)
    finally:
        t.close()


def main(argv):
    return run_case(argv, "page_test.py", PageTest, CASES)


if __name__ == "__main__":
    sys.exit(main(sys.argv))

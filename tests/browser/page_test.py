#!/usr/bin/python3
# The game's page in headless Chromium: one case a run, named on the command line.
# Usage: page_test.py CASE PAGE_DIR WORK_DIR OUT_DIR [GOLDEN.png]
#   CASE: picture (the canvas equals GOLDEN.png), play, key_s, key_space, key_enter,
#   keys_on_start (the canvas stays GOLDEN.png), ticks, pixel_ratio_2 (the screenshot equals
#   GOLDEN.png in 2 × 2 blocks), missing_wasm
#   WORK_DIR holds the browser's profile, caches and temporary files (emptied first); a picture
#   that differs is kept in OUT_DIR with a diff beside it.
import itertools
import os
import re
import shutil
import sys
import time

# Nothing compiled is written beside the sources.
sys.dont_write_bytecode = True

import devtools_browser  # noqa: E402
import png_pixels  # noqa: E402
from devtools_browser import BrowserError  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))

# The designed picture's places, in its pixels.
START_BUTTON = (348, 300)  # the middle of the Start button
SHIP_TOP = 512             # the ship's row: shiptop 7680 twips
SHIP_HOME = 328            # the ship's left edge when a game starts
PLAYFIELD_TOP = 48         # the rows above hold the score and the energy bar
SHOT = 0xFFFF00


class Failure(Exception):
    pass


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


# The topmost row of a column where a shot is, at every frame for a second (null where none).
SHOT_TOPS = """new Promise(done => {
  const context = document.getElementById('canvas').getContext('2d');
  const tops = [], end = performance.now() + 1000;
  const look = () => {
    const column = context.getImageData(%(x)d, %(top)d, 1, %(bottom)d - %(top)d).data;
    let top = null;
    for (let i = 0; i < column.length; i += 4) {
      const rgb = (column[i] << 16 | column[i + 1] << 8 | column[i + 2]).toString(16);
      if (rgb.padStart(6, '0') === '%(colour)s') { top = %(top)d + i / 4; break; }
    }
    tops.push(top);
    if (performance.now() < end) requestAnimationFrame(look); else done(tops);
  };
  look();
})"""


class PageTest:
    def __init__(self, page, work, out):
        self.page, self.work, self.out = page, work, out
        self.session = None

    @property
    def browser(self):
        return self.session.browser

    def open(self, folder=None, ratio=None):
        self.session = devtools_browser.Session(folder or self.page,
                                                os.path.join(self.work, "browser"))
        self.browser.call("Emulation.setFocusEmulationEnabled", enabled=True)
        if ratio is not None:
            self.browser.set_device_pixel_ratio(ratio)
        self.browser.open_game(self.session.server.url)
        self.left, self.top, width, height = self.browser.canvas_box()
        if ratio is None and (width, height) != (697, 608):
            raise Failure(f"the canvas is {width:g} × {height:g} CSS pixels, expected 697 × 608")

    def close(self):
        if self.session is not None:
            self.session.close()

    def at(self, x, y):
        """The page's place of the designed picture's pixel (x, y), at its middle."""
        return self.left + x + 0.5, self.top + y + 0.5

    def until(self, check, what, limit=5.0, again=None):
        """The canvas's picture once check holds of it; Failure with the last one kept. again,
        where given, is done before every look."""
        deadline = time.monotonic() + limit
        while True:
            if again is not None:
                again()
            picture = self.browser.canvas_picture()
            if check(picture):
                return picture
            if time.monotonic() > deadline:
                raise Failure(f"not seen within {limit:g} s: {what}; last picture: "
                              f"{self.keep(picture, what)}")
            time.sleep(0.03)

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

    def ticks(self):
        return self.browser.evaluate("[Module._quarnix_ticks(), performance.now()]")


def case_picture(t, golden):
    """The canvas, once its first frame is presented, equals the golden picture."""
    want = png_pixels.read(golden)
    t.open()
    name = os.path.basename(golden)[:-4]
    t.expect_picture(t.browser.canvas_picture(), want, name)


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
    for x, y in ((200, 572), (450, 530), (120, 572)):
        rows = itertools.cycle((y, y - 1))
        t.until(lambda p: ship_at(p, ship, x), f"the ship at {x} after the pointer moved to "
                f"({x}, {y})", again=lambda: t.browser.mouse_move(*t.at(x, next(rows))))
    # The gun is in the middle of the ship's 41 columns. A shot crosses the playfield in 20
    # ticks (312 ms), faster than whole pictures can be read, so the page reads that column
    # itself at every frame for a second.
    gun = 120 + 20
    t.browser.click(*t.at(120, 572))
    tops = t.browser.evaluate(SHOT_TOPS % {"x": gun, "top": PLAYFIELD_TOP + 1, "bottom": SHIP_TOP,
                                          "colour": f"{SHOT:06x}"})
    seen = [y for y in tops if y is not None]
    if not seen or min(seen) >= seen[0]:
        raise Failure(f"no shot rising at column {gun}: its topmost rows frame by frame were "
                      f"{tops}")
    t.browser.mouse_move(*t.at(300, 300))
    deadline = time.monotonic() + 2
    while (style := t.browser.evaluate(cursor)) != "none":
        if time.monotonic() > deadline:
            raise Failure(f"the pointer is shown over the playfield in play (cursor: {style})")
        time.sleep(0.05)


# The keys as DevTools sends them: the DOM's key and code, the virtual-key number, the text.
KEYS = {"S": ("s", "KeyS", 83, "s"), "N": ("n", "KeyN", 78, "n"),
        "Space": (" ", "Space", 32, " "), "Enter": ("Enter", "Enter", 13, "\r"),
        "Tab": ("Tab", "Tab", 9, "")}


def press(t, name, shift=False):
    t.browser.key(*KEYS[name], shift=shift)


def start_by_key(t, name):
    """The key on the Start screen starts a game: S as the button's access key, Space and Enter
    as the focused button's keys; the page keeps still (its default action is the game's)."""
    ship = ship_picture()
    t.open()
    t.browser.mouse_move(*t.at(200, 400))
    press(t, name)
    t.until(lambda p: ship_at(p, ship, SHIP_HOME), f"the ship at {SHIP_HOME} after {name}")
    scrolled = t.browser.evaluate("[window.scrollX, window.scrollY]")
    if scrolled != [0, 0]:
        raise Failure(f"{name} scrolled the page to {scrolled}")


def case_key_s(t, _golden):
    start_by_key(t, "S")


def case_key_space(t, _golden):
    start_by_key(t, "Space")


def case_key_enter(t, _golden):
    start_by_key(t, "Enter")


def case_keys_on_start(t, golden):
    """On the Start screen Tab and Shift+Tab keep the focus on Start, the only button shown,
    and N does nothing (New game is hidden): the picture stays the golden one, the focus stays
    on the canvas, and Enter then starts a game."""
    want = png_pixels.read(golden)
    ship = ship_picture()
    t.open()
    t.browser.mouse_move(*t.at(200, 400))
    for name, shift in (("Tab", False), ("Tab", True), ("N", False)):
        press(t, name, shift)
        presents = t.browser.evaluate("Module._quarnix_presents()")
        time.sleep(0.2)  # a dozen ticks for a change to show
        what = ("Shift+" if shift else "") + name
        t.expect_picture(t.browser.canvas_picture(), want, f"the Start screen after {what}")
        if t.browser.evaluate("document.activeElement && document.activeElement.id") != "canvas":
            raise Failure(f"{what} took the page's focus off the canvas")
        if t.browser.evaluate("Module._quarnix_presents()") != presents:
            raise Failure(f"{what} on the Start screen presented a frame")
    press(t, "Enter")
    t.until(lambda p: ship_at(p, ship, SHIP_HOME), f"the ship at {SHIP_HOME} after Enter")


def case_ticks(t, _golden):
    """Over 10 s the page runs the 64 Hz grid: about 640 ticks."""
    t.open()
    ticks0, now0 = t.ticks()
    time.sleep(10)
    ticks1, now1 = t.ticks()
    count, span = ticks1 - ticks0, (now1 - now0) / 1000
    grid = span * 64
    # A loop that stepped once a browser frame (60 Hz) would run 600; a busy machine may delay
    # frames, which the grid makes up for unless a spell is long enough to merge ticks.
    if not grid * 0.95 <= count <= grid + 2:
        raise Failure(f"{count} ticks in {span:.3f} s, expected {grid:.0f} (at least "
                      f"{grid * 0.95:.0f}, at most {grid + 2:.0f})")
    print(f"{count} ticks in {span:.3f} s ({count / span:.2f} a second)")


def case_pixel_ratio_2(t, golden):
    """At devicePixelRatio 2 the screenshot is the picture, each pixel a 2 × 2 block."""
    want = png_pixels.enlarged(png_pixels.read(golden), 2)
    t.open(ratio=2)
    left, top, width, height = t.browser.canvas_box()
    if (width, height) != (697, 608):
        raise Failure(f"the canvas is {width:g} × {height:g} CSS pixels at ratio 2, "
                      f"expected 697 × 608")
    shot = t.browser.screenshot(left, top, width, height)
    t.expect_picture(shot, want, os.path.basename(golden)[:-4] + " at ratio 2")


def case_missing_wasm(t, _golden):
    """A page whose .wasm is missing says so in one line in #status."""
    folder = os.path.join(t.work, "page")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(t.page, folder, ignore=shutil.ignore_patterns("*.wasm"))
    t.session = devtools_browser.Session(folder, os.path.join(t.work, "browser"))
    t.browser.navigate(t.session.server.url)
    line = t.browser.wait_for("(t => t.startsWith('quarnix: ') && t)((document.getElementById("
                              "'status') || {}).textContent || '')", 10,
                              "a line starting 'quarnix: ' in #status")
    if "\n" in line.strip() or "wasm" not in line.lower():
        raise Failure(f"#status says {line!r}: expected one line starting 'quarnix: ' that "
                      f"names the .wasm")
    print(f"#status: {line}")


CASES = {"picture": case_picture, "play": case_play, "key_s": case_key_s,
         "key_space": case_key_space, "key_enter": case_key_enter,
         "keys_on_start": case_keys_on_start, "ticks": case_ticks,
         "pixel_ratio_2": case_pixel_ratio_2, "missing_wasm": case_missing_wasm}


def main(argv):
    if len(argv) not in (5, 6) or argv[1] not in CASES:
        print(f"usage: page_test.py {'|'.join(CASES)} PAGE_DIR WORK_DIR OUT_DIR [GOLDEN.png]",
              file=sys.stderr)
        return 2
    devtools_browser.end_on_signals()
    case, page, work, out = argv[1:5]
    golden = argv[5] if len(argv) == 6 else None
    t = PageTest(os.path.abspath(page), devtools_browser.fresh_folder(os.path.abspath(work)),
                 os.path.abspath(out))
    try:
        CASES[case](t, golden)
    except (BrowserError, png_pixels.PngError) as e:
        print(f"{devtools_browser.PROGRAM}: {e}", file=sys.stderr)
        return 1
    except Failure as e:
        print(f"{case}: {e}", file=sys.stderr)
        return 1
    finally:
        t.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

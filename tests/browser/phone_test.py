#!/usr/bin/python3
# The game's page on a phone and a tablet (a browser's mobile metrics and touch, as near as each
# engine's driver can: QUARNIX_BROWSER), and on a desktop at the usual ratios: one case a run,
# named on the command line.
# Usage: phone_test.py CASE PAGE_DIR WORK_DIR OUT_DIR [GOLDEN.png]
#   CASE: DEVICE_fit, _tap, _steer, _fire or _gestures, with DEVICE phone (390 × 844 at ratio 3),
#   phone_side (844 × 390 at 3) or tablet (820 × 1180 at 2); phone_thumbs, phone_side_thumbs,
#   phone_side_refit, phone_lost_end, phone_error_line, phone_turn, slow_start; desktop_R, R the
#   ratio 1, 1_5, 2, 2_5 or 3. Each case's function says what it checks.
import os
import sys

# Nothing compiled is written beside the sources.
sys.dont_write_bytecode = True

import browser_driver  # noqa: E402
import page_test  # noqa: E402
import png_pixels  # noqa: E402
from page_test import Failure, SHIP_HOME, START_BUTTON  # noqa: E402

WIDTH, HEIGHT = 697, 608

# name: CSS width and height, and ratio. An engine that cannot make the device exactly (WebKitGTK's
# window, webkit_webdriver.py) runs the case on what it made.
DEVICES = {"phone": (390, 844, 3),
           "phone_side": (844, 390, 3),
           "tablet": (820, 1180, 2)}

class PhoneTest(page_test.PageTest):
    def open_device(self, name):
        self.session = browser_driver.Session(self.page, os.path.join(self.work, "browser"))
        self.browser.keep_focus()
        self.set_device(name)
        self.browser.open_game(self.session.server.url)
        self.measure()

    def set_device(self, name):
        self.view = self.browser.set_device(*DEVICES[name])
        if self.view != DEVICES[name]:
            print(f"{name}: {self.browser.title} makes it {self.view[0]} × {self.view[1]} CSS "
                  f"pixels at ratio {self.view[2]:g}")

    def measure(self):
        self.left, self.top, self.width, self.height = self.browser.canvas_box()
        self.css_per_pixel = self.width / WIDTH
        # The middle of the free space beside the picture: below it where the picture fills
        # the width, left of it where it fills the height.
        width, height, _ = self.view
        if height - self.top - self.height >= self.left:
            self.free = (round(width / 2), round((self.top + self.height + height) / 2))
        else:
            self.free = (round(self.left / 2), round(height / 2))

    def at(self, x, y):
        """The page's place of the middle of the picture's pixel (x, y)."""
        return (self.left + (x + 0.5) * self.width / WIDTH,
                self.top + (y + 0.5) * self.height / HEIGHT)

    def picture(self):
        """The picture's own pixels, from a canvas that may hold it enlarged by k."""
        got = self.browser.canvas_picture()
        k = got.width // WIDTH
        if k == 1:
            return got
        return png_pixels.Picture(WIDTH, HEIGHT, [got.pixels[(y * k) * got.width + x * k]
                                                  for y in range(HEIGHT) for x in range(WIDTH)])

    def until(self, check, what, limit=5.0, again=None):
        last = []

        def look():
            if again is not None:
                again()
            last[:] = [self.picture()]
            return last[0] if check(last[0]) else None

        return browser_driver.wait_until(look, limit, lambda _: Failure(
            f"not seen within {limit:g} s: {what}; last picture: {self.keep(last[0], what)}"),
            pause=0.03)

    def ticks_go_by(self, count, what):
        """Waits for the page to run count ticks: time enough for a change to show, however
        slowly a busy machine runs the page."""
        ticks = self.browser.evaluate("Module._quarnix_ticks()")
        self.browser.wait_for(f"Module._quarnix_ticks() >= {ticks + count}", 10,
                              f"{count} ticks after {what}")

    def ship_left(self, picture, ship):
        for left in range(0, WIDTH - ship.width + 1):
            if page_test.ship_at(picture, ship, left):
                return left
        return None

    def ship_seen(self, ship):
        """Where the ship stands, from the next picture in which no enemy passing over it hides
        it."""
        picture = self.until(lambda p: self.ship_left(p, ship) is not None,
                             "the ship in sight, not hidden by an enemy")
        return self.ship_left(picture, ship)

    def steer_right(self, ship, start, what):
        """A finger lands on the free space and moves 60 CSS pixels right, in steps, until the
        ship, at start before, has followed by as many of the picture's pixels; the finger
        stays down."""
        fx, fy = self.free
        self.browser.touch("touchStart", [(1, fx, fy)])
        self.drag(1, fx, fy, 60, ship, start, what, step=10)

    def drag(self, finger, x, y, dx, ship, start, what, step=8):
        """The finger down at (x, y) moves dx CSS pixels right, in steps, until the ship, at
        start before, has followed by as many of the picture's pixels (± 1); returns where."""
        for moved in list(range(step, dx, step)) + [dx]:
            self.browser.touch("touchMove", [(finger, x + moved, y)])
        want = round(start + dx / self.css_per_pixel)
        self.until(lambda p: self.ship_left(p, ship) in (want - 1, want, want + 1),
                   f"the ship at {want} after {what}, {dx} CSS pixels right")
        return want

    def second_finger_fires(self, ship, point, what):
        """A first finger steers the ship right and stays down at 60 CSS pixels right of the
        free space's middle; a second lands at point and fires: a shot rising in the gun's
        column, or the score and level changed by one that met the enemy right above the ship
        before a frame showed it. Returns the ship's left edge."""
        fx, fy = self.free
        self.steer_right(ship, SHIP_HOME, "the first finger steered")
        left = self.ship_seen(ship)
        gun = left + 20
        counters = self.counters()
        self.read_shots(gun, 1000)
        self.browser.touch("touchStart", [(1, fx + 60, fy), (2, *point)])
        tops = self.shots_read()
        seen = [y for y in tops if y is not None]
        if (not seen or min(seen) >= seen[0]) and self.counters() == counters:
            raise Failure(f"{what} fired no shot: none rose at column {gun} (its topmost rows "
                          f"frame by frame were {tops}) and the score is the same")
        return left

    def tap(self, x, y):
        self.browser.touch("touchStart", [(1, x, y)])
        self.browser.touch("touchEnd")

    def start_game(self, ship):
        self.tap(*self.at(*START_BUTTON))
        self.until(lambda p: page_test.ship_at(p, ship, SHIP_HOME),
                   f"the ship at {SHIP_HOME} after a tap on Start")

    def read_shots(self, x, ms):
        self.browser.read_column_tops(x, page_test.PLAYFIELD_TOP + 1, page_test.SHIP_TOP,
                                      page_test.SHOT, ms, until_risen=False)

    def shots_read(self):
        return self.browser.column_tops()

    def counters(self):
        """The score's and the level's digits as shown."""
        picture = self.picture()
        return [picture.pixels[y * WIDTH + x] for y in range(0, 36) for x in range(56, 140)]


def case_fit(t, device, golden):
    """The page is laid out at the device's width, unzoomed; the picture is inside the
    viewport, centred, on whole device pixels, and fills it across or down where its usual size
    does not fit; where it does (the tablet), it is that size in whole blocks."""
    t.open_device(device)
    check_fit(t, device, golden)


def check_fit(t, device, golden):
    width, height, ratio = t.view
    layout = t.browser.evaluate("[innerWidth, innerHeight, visualViewport.scale]")
    if layout != [width, height, 1]:
        raise Failure(f"the page is laid out as {layout[0]} × {layout[1]} at a zoom of "
                      f"{layout[2]}, expected {width} × {height} at 1")
    box = (t.left, t.top, t.width, t.height)
    device_box = [round(v * ratio, 3) for v in box]
    print(f"{device}: picture at {box} CSS pixels, {device_box} device pixels")
    if any(abs(v - round(v)) > 0.01 for v in device_box):
        raise Failure(f"the picture's box {box} is not on whole device pixels at {ratio}")
    right, bottom = width - t.left - t.width, height - t.top - t.height
    if min(t.left, t.top, right, bottom) < -0.01:
        raise Failure(f"the picture's box {box} is not inside the {width} × {height} viewport")
    # Centred to the device pixel.
    if abs(t.left - right) > 2.01 or abs(t.top - bottom) > 2.01:
        raise Failure(f"the picture's box {box} is not centred in {width} × {height}: "
                      f"{t.left:g} left, {right:g} right, {t.top:g} above, {bottom:g} below")
    blocks = max(1, int(ratio))
    usual = (WIDTH * blocks / ratio, HEIGHT * blocks / ratio)
    if usual[0] <= width and usual[1] <= height:
        if (t.width, t.height) != usual:
            raise Failure(f"the picture is {t.width:g} × {t.height:g}, expected its usual "
                          f"{usual[0]:g} × {usual[1]:g}")
        want = png_pixels.enlarged(png_pixels.read(golden), blocks)
        shot = t.browser.screenshot(t.left, t.top, t.width, t.height)
        t.expect_picture(shot, want, f"{device} start screen in {blocks} x {blocks} blocks")
    elif min(right, bottom) * ratio > 1.01:
        raise Failure(f"the picture's box {box} does not fill {width} × {height} across or "
                      f"down")


def case_turn(t, golden):
    """Turned on its side and back, the phone's picture fits again at once, and a tap on Start
    still lands on Start."""
    ship = page_test.ship_picture()
    t.open_device("phone")
    for device in ("phone_side", "phone"):
        before = t.browser.canvas_box()
        t.set_device(device)
        width, height, _ = t.view
        browser_driver.wait_until(lambda: t.browser.canvas_box() != before, 2, lambda _: Failure(
            f"the picture stayed at {before} when the phone turned to {width} × {height}"))
        t.measure()
        check_fit(t, device + " after turning", golden)
    t.start_game(ship)


def case_tap(t, device, _golden):
    """A tap beside Start leaves the Start screen as it is; a tap on Start starts a game."""
    ship = page_test.ship_picture()
    t.open_device(device)
    before = t.picture()
    x, y = START_BUTTON
    for beside in ((x - 70, y), (x, y + 30), t.free):
        point = t.at(*beside) if beside is not t.free else beside
        t.tap(*point)
        t.ticks_go_by(20, f"a tap at {point}")  # a started game shows within a tick or two
        if png_pixels.difference(t.picture(), before):
            raise Failure(f"a tap at {point} beside Start changed the Start screen: "
                          f"{t.keep(t.picture(), device + ' after a tap beside Start')}")
    t.start_game(ship)
    t.expect_no_console_errors("after the taps")


def case_steer(t, device, _golden):
    """A finger in the free space steers: moved right, the ship goes right by as many of the
    picture's pixels as the finger moved, then left likewise; landing fires nothing; a new
    finger steers on from where the ship is."""
    ship = page_test.ship_picture()
    t.open_device(device)
    t.start_game(ship)
    fx, fy = t.free
    t.read_shots(SHIP_HOME + 20, 600)
    t.browser.touch("touchStart", [(1, fx, fy)])
    seen = [v for v in t.shots_read() if v is not None]
    if seen:
        raise Failure(f"a finger landing to steer fired a shot (rows {seen})")
    x = fx
    for way, step, steps in (("right", 8, 8), ("left", -8, 14)):
        for _ in range(steps):
            x += step
            t.browser.touch("touchMove", [(1, x, fy)])
        want = round(SHIP_HOME + (x - fx) / t.css_per_pixel)
        picture = t.until(lambda p: t.ship_left(p, ship) in (want - 1, want, want + 1),
                          f"the ship at {want} after the finger steered {way} to "
                          f"{x - fx:+g} CSS pixels")
    t.browser.touch("touchEnd")
    left = t.ship_left(picture, ship)
    print(f"{device}: the finger moved {x - fx:+g} CSS pixels in all, the ship "
          f"{left - SHIP_HOME:+d} pixels (expected {want - SHIP_HOME:+d})")
    t.steer_right(ship, left, "a new finger steered right from where the ship was")
    t.browser.touch("touchEnd")
    t.expect_no_console_errors("after the steering")


def case_fire(t, device, _golden):
    """While one finger steers, a second fires a rising shot at once, and the ship stays."""
    ship = page_test.ship_picture()
    t.open_device(device)
    t.start_game(ship)
    left = t.second_finger_fires(ship, t.at(600, 200), "the second finger")  # far from the ship
    t.browser.touch("touchEnd")
    after = t.ship_seen(ship)
    if after != left:
        raise Failure(f"the second finger moved the ship from {left} to {after}")
    t.expect_no_console_errors("after the shots")


def case_gestures(t, device, _golden):
    """Neither a pinch nor a double tap zooms or scrolls the page."""
    t.open_device(device)
    width, height, _ = t.view
    state = "[visualViewport.scale, scrollX, scrollY, visualViewport.pageLeft, " \
            "visualViewport.pageTop]"
    for what, gesture in (("a pinch", lambda: t.browser.pinch(width / 2, height / 2, 2.5)),
                          ("a pinch on the free space",
                           lambda: t.browser.pinch(*t.free, 2.5)),
                          ("a double tap", lambda: t.browser.double_tap(width / 2, height / 2))):
        gesture()
        t.ticks_go_by(20, what)
        got = t.browser.evaluate(state)
        if got != [1, 0, 0, 0, 0]:
            raise Failure(f"after {what} the page's zoom and scroll are {got}, expected "
                          f"[1, 0, 0, 0, 0]")
    box = t.browser.canvas_box()
    if box != (t.left, t.top, t.width, t.height):
        raise Failure(f"the picture moved from {(t.left, t.top, t.width, t.height)} to {box}")


def shot_in(picture, x):
    """Whether a shot is in column x of the playfield, above the ship's row: its colour there
    and not 5 pixels either side, as read_column_tops tells a shot from a yellow enemy."""
    def shot(y, at):
        return picture.pixels[y * WIDTH + at] == page_test.SHOT
    return any(shot(y, x) and not shot(y, x - 5) and not shot(y, x + 5)
               for y in range(page_test.PLAYFIELD_TOP + 1, page_test.SHIP_TOP))


def case_thumbs(t, device, _golden):
    """Two thumbs, the steering one lifted first, as players swap them: the one left down,
    which fired as it landed, steers on from where the ship is by its own movement, with no
    jump and no shot at the lift."""
    ship = page_test.ship_picture()
    t.open_device(device)
    t.start_game(ship)
    fx, fy = t.free
    ox, oy = fx + 120, fy
    left = t.second_finger_fires(ship, (ox, oy), "the second thumb")
    gun = left + 20
    t.until(lambda p: not shot_in(p, gun), "the second thumb's shot gone")
    t.read_shots(gun, 600)
    t.browser.touch("touchEnd", [(1, fx + 60, fy)])  # the first thumb alone
    seen = [y for y in t.shots_read() if y is not None]
    if seen:
        raise Failure(f"lifting the steering thumb fired a shot (rows {seen})")
    after = t.ship_seen(ship)
    if after != left:
        raise Failure(f"lifting the steering thumb moved the ship from {left} to {after}")
    want = t.drag(2, ox, oy, 40, ship, left, "the thumb left down")
    t.browser.touch("touchEnd")
    print(f"{device}: the thumb left down steered the ship from {left} to about {want}")


def case_refit(t, device, _golden):
    """A finger held while the viewport narrows under it by 144 CSS pixels (a split screen, a
    browser bar; a turn does the same): the picture is fitted again, a creep of the finger by
    one CSS pixel moves the ship by no more than that, and its movement after steers as
    before."""
    ship = page_test.ship_picture()
    t.open_device(device)
    width, height, ratio = t.view
    t.start_game(ship)
    fx, fy = t.free
    t.steer_right(ship, SHIP_HOME, "the finger steered")
    left = t.ship_seen(ship)
    before = t.browser.canvas_box()
    t.browser.set_device(width - 144, height, ratio)
    browser_driver.wait_until(lambda: t.browser.canvas_box() != before, 2, lambda _: Failure(
        f"the picture stayed at {before} when the viewport narrowed to {width - 144}"))
    t.measure()
    t.browser.touch("touchMove", [(1, fx + 61, fy)])
    t.ticks_go_by(10, "the finger's creep")
    crept = t.ship_seen(ship)
    if abs(crept - left) > 2:
        raise Failure(f"a creep of one CSS pixel after the refit moved the ship from {left} to "
                      f"{crept}")
    want = t.drag(1, fx + 61, fy, 40, ship, crept, "the finger held through the refit")
    t.browser.touch("touchEnd")
    print(f"{device}: after the refit the creep left the ship at {crept} (from {left}), then "
          f"it followed to about {want}")


def case_lost_end(t, device, _golden):
    """Touches whose ends never reach the page (the system took them): the next touches work as
    if they had lifted. After one on Start, a tap on Start starts a game; after a steering
    one, a new finger steers rather than fires."""
    ship = page_test.ship_picture()
    t.open_device(device)
    start = t.at(*START_BUTTON)
    t.browser.touch("touchStart", [(1, *start)])
    t.browser.evaluate(browser_driver.lose_touch_ends())
    t.browser.touch("touchEnd")
    t.browser.touch("touchStart", [(2, *start)])
    t.browser.touch("touchEnd")
    t.until(lambda p: page_test.ship_at(p, ship, SHIP_HOME),
            f"the ship at {SHIP_HOME} after a tap on Start that came after a lost end")
    fx, fy = t.free
    t.browser.touch("touchStart", [(3, fx, fy)])
    t.drag(3, fx, fy, 32, ship, SHIP_HOME, "a finger")
    t.browser.evaluate(browser_driver.lose_touch_ends())
    t.browser.touch("touchEnd")
    left = t.ship_seen(ship)
    t.read_shots(left + 20, 600)
    t.browser.touch("touchStart", [(4, fx, fy)])
    seen = [y for y in t.shots_read() if y is not None]
    if seen:
        raise Failure(f"a finger landing after a steering finger's lost end fired (rows {seen}), "
                      f"as if the lost one still steered")
    t.drag(4, fx, fy, 32, ship, left, "the finger that came after a lost end")
    t.browser.touch("touchEnd")


# How the page's line lies: each line box of its text, and whether the element overflows.
STATUS_LAYOUT = """(() => {
  const status = document.getElementById('status');
  const range = document.createRange();
  range.selectNodeContents(status);
  const boxes = [...range.getClientRects()].map(r => [r.left, r.right, r.top]);
  return {boxes: boxes, tops: [...new Set(boxes.map(b => Math.round(b[2])))].length,
          overflow: [status.scrollWidth - status.clientWidth, status.scrollHeight -
                     status.clientHeight],
          width: innerWidth, font: parseFloat(getComputedStyle(status).fontSize)};
})()"""


def case_error_line(t, device, _golden):
    """The page's line for a start-up error (quarnix.wasm missing on the host) on the phone:
    wrapped, whole, every line inside the screen, in a readable size; on a window wide enough
    for it, one line."""
    width, height, ratio = DEVICES[device]
    t.session = browser_driver.Session(t.page, os.path.join(t.work, "browser"))
    t.session.server.faults["quarnix.wasm"] = browser_driver.Fault(status=404)
    t.browser.set_device(width, height, ratio)
    t.browser.navigate(t.session.server.url)
    line = t.browser.wait_for("document.getElementById('status').textContent", 10,
                              "the page's line about the missing quarnix.wasm")
    if not (line.startswith("quarnix: the host answered 404") and
            line.endswith("put quarnix.wasm beside index.html on the host and reload the page")):
        raise Failure(f"the page's line is {line!r}")
    got = t.browser.evaluate(STATUS_LAYOUT)
    print(f"{device}: {got['tops']} lines of {got['font']:g} px in {got['width']} CSS pixels")
    outside = [b for b in got["boxes"] if b[0] < -0.5 or b[1] > got["width"] + 0.5]
    if got["tops"] < 2 or outside or max(got["overflow"]) > 0 or got["font"] < 14:
        raise Failure(f"the line is not whole and readable at {width} CSS pixels: {got}")
    t.browser.set_device(1600, 900, 1, mobile=False, touch=False)
    browser_driver.wait_until(
        lambda: t.browser.evaluate(STATUS_LAYOUT)["tops"] == 1, 2, lambda _: Failure(
            f"the line is not one line at 1600 CSS pixels: {t.browser.evaluate(STATUS_LAYOUT)}"))


# The page's 30 s patience cut to nothing, so that its line saying the game has not started
# shows before the program has even loaded; what the line said when it showed is kept.
IMPATIENT = """(() => {
  const later = window.setTimeout;
  window.setTimeout = (f, ms, ...rest) => ms !== 30000 ? later(f, ms, ...rest) : later(() => {
    f();
    window.quarnixLateLine = document.getElementById('status').textContent;
  }, 0);
})()"""


def case_slow_start(t, _golden):
    """A start slower than the page's patience shows its line that the game has not started,
    and the first frame, when it comes, takes the line away."""
    t.session = browser_driver.Session(t.page, os.path.join(t.work, "browser"))
    t.browser.set_device(*DEVICES["phone"])
    t.browser.add_init_script(IMPATIENT)
    t.browser.open_game(t.session.server.url)
    shown = t.browser.evaluate("window.quarnixLateLine")
    if not shown or "has not started" not in shown:
        raise Failure(f"the page's line for a slow start did not show before the first frame "
                      f"(it said {shown!r})")
    status = t.browser.status()
    if status:
        raise Failure(f"after the first frame the page still says {status!r}")


def case_desktop(t, ratio):
    """At this ratio on a desktop the picture keeps its blocks, centred, and the mouse lands on
    the pixel under it: a click on Start starts a game and the ship's left edge follows the
    pointer to the pixel under it. The browser gives the mouse's place in whole CSS pixels, so
    the pointer goes to whole CSS pixels, and the pixel under one is what the ship must reach."""
    ship = page_test.ship_picture()
    t.session = browser_driver.Session(t.page, os.path.join(t.work, "browser"))
    t.browser.keep_focus()
    t.view = t.browser.set_device_pixel_ratio(ratio)
    t.browser.open_game(t.session.server.url)
    t.measure()
    print(f"ratio {ratio}: picture at {(t.left, t.top, t.width, t.height)} CSS pixels")
    blocks = max(1, int(ratio))
    if abs(t.width * ratio - WIDTH * blocks) > 0.01:
        raise Failure(f"the picture is {t.width:g} CSS pixels wide at ratio {ratio}, expected "
                      f"{WIDTH * blocks / ratio:g} ({blocks} device pixels a pixel)")

    def point(x, y):
        """A whole CSS pixel in the picture's pixel (x, y), or near it, and the pixel under
        it, reckoned in device pixels: the picture's box is on whole ones, where the CSS pixels
        the page reports it in are rounded."""
        px, py = (round(v) for v in t.at(x, y))
        left, top, width, height = (round(v * ratio) for v in (t.left, t.top, t.width, t.height))
        return (px, py), (int((px * ratio - left) * WIDTH // width),
                          int((py * ratio - top) * HEIGHT // height))

    (sx, sy), _ = point(*START_BUTTON)
    t.browser.click(sx, sy)
    t.until(lambda p: page_test.ship_at(p, ship, SHIP_HOME), f"the ship at {SHIP_HOME} after "
            f"a click on Start at ratio {ratio}")
    row = t.steering_row()
    for x in (200, 450, 121):
        places = [point(x, y) for y in (row, row - 2)]
        under = places[0][1][0]
        moves = iter(places * 100)
        t.until(lambda p: page_test.ship_at(p, ship, under),
                f"the ship at {under} after the pointer moved to the CSS pixel "
                f"{places[0][0]} over it at ratio {ratio}",
                again=lambda: t.browser.mouse_move(*next(moves)[0]))


CASES = {f"{device}_{case}": (lambda t, golden, d=device, c=fn: c(t, d, golden))
         for device in DEVICES
         for case, fn in (("fit", case_fit), ("tap", case_tap), ("steer", case_steer),
                          ("fire", case_fire), ("gestures", case_gestures))}
CASES.update({f"{device}_{case}": (lambda t, golden, d=device, c=fn: c(t, d, golden))
              for device, case, fn in (("phone", "thumbs", case_thumbs),
                                       ("phone_side", "thumbs", case_thumbs),
                                       ("phone_side", "refit", case_refit),
                                       ("phone", "lost_end", case_lost_end),
                                       ("phone", "error_line", case_error_line))})
CASES["phone_turn"] = case_turn
CASES["slow_start"] = case_slow_start
CASES.update({f"desktop_{str(r).replace('.', '_')}": (lambda t, _g, r=r: case_desktop(t, r))
              for r in (1, 1.5, 2, 2.5, 3)})


def main(argv):
    return page_test.run_case(argv, "phone_test.py", PhoneTest, CASES)


if __name__ == "__main__":
    sys.exit(main(sys.argv))

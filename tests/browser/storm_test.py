#!/usr/bin/python3
# Random input of every kind a browser sends, through DevTools, at the storm page over whole
# games: the page checks the running game after every handler and counts what it saw.
# Usage: storm_test.py PAGE_DIR WORK_DIR
#   PAGE_DIR: the storm page (storm_page/); WORK_DIR holds the browser's profile, caches and
#   temporary files (emptied first).
# Environment: QUARNIX_LONG=1 for the long storm; QUARNIX_STORM_INPUTS and QUARNIX_STORM_GAMES
# for at least that many inputs and games; QUARNIX_STORM_SEED to run a storm again exactly.
import os
import random
import sys
import time

# Nothing compiled is written beside the sources.
sys.dont_write_bytecode = True

import browser_driver  # noqa: E402
import page_checks  # noqa: E402
from page_checks import Failure, env_number  # noqa: E402

WIDTH, HEIGHT = 697, 608  # the picture, in its pixels

# DevTools's modifier bits: Alt 1, Shift 8. Ctrl (2) and Meta (4), and the F keys, are the
# browser's: the page leaves them alone, so a storm of them would test the browser.
MODIFIERS = (0, 0, 0, 8, 1, 9)
# The DOM's key and code, the virtual-key number, the text: the game's own keys, some it
# ignores, and the modifiers themselves.
KEYS = (("s", "KeyS", 83, "s"), ("n", "KeyN", 78, "n"), ("a", "KeyA", 65, "a"),
        ("q", "KeyQ", 81, "q"), ("0", "Digit0", 48, "0"), (" ", "Space", 32, " "),
        ("Enter", "Enter", 13, "\r"), ("Enter", "NumpadEnter", 13, "\r"), ("Tab", "Tab", 9, ""),
        ("Escape", "Escape", 27, ""), ("ArrowLeft", "ArrowLeft", 37, ""),
        ("ArrowRight", "ArrowRight", 39, ""), ("Backspace", "Backspace", 8, ""),
        ("Shift", "ShiftLeft", 16, ""), ("Alt", "AltLeft", 18, ""))
BUTTONS = ("left", "left", "left", "middle", "right", "back", "forward")
RATIOS = (1, 1, 1.25, 1.5, 2, 2.5, 3)
ORIENTATIONS = (("portraitPrimary", 0), ("landscapePrimary", 90), ("portraitSecondary", 180),
                ("landscapeSecondary", 270))
# DevTools' emulation of another ratio sends the page neither a resize nor the ratio's media
# query, which a browser's own change of ratio does: the storm sends the event itself.
RESIZED = ("Runtime.evaluate", dict(expression="dispatchEvent(new Event('resize')), true"))


class Storm:
    """The inputs, drawn from one seeded sequence, with what the page last reported."""

    def __init__(self, seed, own_tab, other_tab, row):
        self.random = random.Random(seed)
        self.own_tab, self.other_tab = own_tab, other_tab
        self.row = row            # the picture's row where the ship follows the pointer at any x
        self.fingers = {}         # the fingers down as DevTools has them: id to [x, y]
        self.hidden = False
        self.focused = True
        self.report = None
        self.reported = 0.0  # when the report was read
        self.box = (0, 0, WIDTH, HEIGHT)
        self.viewport = (1024, 768)
        self.counts = dict.fromkeys(("moves", "presses", "releases", "wheels", "touches",
                                     "single lifts", "cancels", "lost ends", "held refits", "keys",
                                     "seeks", "focus", "visibility", "metrics"), 0)

    def at(self, x, y):
        """The page's place of the picture's pixel (x, y)."""
        left, top, width, height = self.box
        return left + (x + 0.5) * width / WIDTH, top + (y + 0.5) * height / HEIGHT

    def anywhere(self):
        """A place in the picture, around it in the page, or off the page."""
        r = self.random
        kind = r.random()
        if kind < 0.5:
            return self.at(r.uniform(-3, WIDTH + 3), r.uniform(-3, HEIGHT + 3))
        width, height = self.viewport
        if kind < 0.95:
            return r.uniform(0, width), r.uniform(0, height)
        return r.uniform(-200, width + 200), r.uniform(-200, height + 200)

    def mouse(self, kind, x, y, **more):
        return ("Input.dispatchMouseEvent", dict(type=kind, x=x, y=y, **more))

    def press(self, x, y, button="left"):
        return [self.mouse("mouseMoved", x, y, button="none"),
                self.mouse("mousePressed", x, y, button=button, clickCount=1),
                self.mouse("mouseReleased", x, y, button=button, clickCount=1)]

    def key(self):
        r = self.random
        key, code, number, text = r.choice(KEYS)
        modifiers = r.choice(MODIFIERS)
        common = dict(key=key, code=code, windowsVirtualKeyCode=number,
                      nativeVirtualKeyCode=number, modifiers=modifiers)
        down = dict(type="keyDown" if text else "rawKeyDown", **common)
        if text and not modifiers & 1:
            down.update(text=text, unmodifiedText=text)
        kind = r.random()
        # Mostly a whole press; now and then a key left down or let go unpressed.
        if kind < 0.8:
            return [("Input.dispatchKeyEvent", down),
                    ("Input.dispatchKeyEvent", dict(type="keyUp", **common))]
        if kind < 0.9:
            return [("Input.dispatchKeyEvent", dict(down, autoRepeat=r.random() < 0.5))]
        return [("Input.dispatchKeyEvent", dict(type="keyUp", **common))]

    def touch(self):
        """Fingers landing, moving and lifting as real hands do: one at a time or all at once,
        taken back by the system, lifted where the page never hears of it, or held while the
        viewport changes under them. A new finger takes the lowest id free, as DevTools (and
        Android) count them, so an id whose end was lost comes again."""
        r = self.random
        width, height = self.viewport

        def send(kind, ids):
            points = [dict(x=min(max(self.fingers[i][0], 0), width - 1),
                           y=min(max(self.fingers[i][1], 0), height - 1), id=i) for i in ids]
            return [("Input.dispatchTouchEvent", dict(type=kind, touchPoints=points))]

        def lift_one():
            one = r.choice(sorted(self.fingers))
            lifted = send("touchEnd", [one])
            del self.fingers[one]
            return lifted

        def land():
            free = min(set(range(len(self.fingers) + 1)) - set(self.fingers))
            self.fingers[free] = [r.uniform(0, width - 1), r.uniform(0, height - 1)]
            return send("touchStart", sorted(self.fingers))

        if not self.fingers:
            commands = []
            for _ in range(r.randint(1, 3)):
                commands = land()
            return commands
        kind = r.random()
        if kind < 0.15:
            # DevTools lets go of every finger at once.
            self.fingers.clear()
            return [("Input.dispatchTouchEvent", dict(type="touchEnd", touchPoints=[]))]
        if kind < 0.35:
            self.counts["single lifts"] += 1
            return lift_one()
        if kind < 0.40:
            self.counts["cancels"] += 1
            self.fingers.clear()
            return [("Input.dispatchTouchEvent", dict(type="touchCancel", touchPoints=[]))]
        if kind < 0.45:
            self.counts["lost ends"] += 1
            return [("Runtime.evaluate", dict(expression=browser_driver.lose_touch_ends()))
                    ] + lift_one()
        if kind < 0.50:
            self.counts["held refits"] += 1
            return self.metrics()
        if kind < 0.60 and len(self.fingers) < 5:
            return land()
        for place in self.fingers.values():
            place[0] += r.uniform(-60, 60)
            place[1] += r.uniform(-60, 60)
        return send("touchMove", sorted(self.fingers))

    def metrics(self):
        """A new viewport, device pixel ratio and orientation, as a rotated phone, a zoomed or
        resized window would bring."""
        r = self.random
        kind, angle = r.choice(ORIENTATIONS)
        width, height = r.randint(320, 1600), r.randint(320, 1200)
        if (angle in (0, 180)) != (height >= width):
            width, height = height, width
        self.viewport = (width, height)
        return [("Emulation.setDeviceMetricsOverride",
                 dict(width=width, height=height, deviceScaleFactor=r.choice(RATIOS),
                      mobile=r.random() < 0.5,
                      screenOrientation=dict(type=kind, angle=angle))), RESIZED]

    def seek(self):
        """The ship under the lowest enemy, which comes down to the ship's row first, as the
        aiming bot's careless play does, and firing: the contacts end the game. A shot is a
        contact check at each of its ticks, and the ship's left edge 32 pixels right of the
        enemy's still touches it (the sprites are 41 wide) while its gun, 20 pixels in, misses
        it."""
        enemies = self.report.get("enemies") or []
        if not enemies:
            return []
        # Where it will be when this input arrives: a main tick every 2 grid ticks since the
        # report, bounces aside.
        ticks = (time.monotonic() - self.reported) * 32 + 1
        # The lowest of those on their way down, which comes into the ship's row soonest.
        falling = [e for e in enemies if e[3] > 0] or enemies
        x, _, across, _ = max(falling, key=lambda e: e[1])
        x += across * ticks
        place = self.at(min(max(x + 32, 0), WIDTH - 1), self.row)
        if self.random.random() < 0.7:
            return self.press(*place)
        return [self.mouse("mouseMoved", *place, button="none")]

    def one(self, seeking):
        r = self.random
        kind = r.random()
        rep = self.report or {}
        if seeking and kind < 0.75:
            self.counts["seeks"] += 1
            return self.seek()
        kind = r.random()
        if seeking:
            # Only what leaves the ship where the seeking put it: every pointer and finger
            # event (DevTools moves the pointer to a wheel's or a release's place too) would
            # move it off.
            kind = r.uniform(0.80, 1.0)
        if (rep.get("start_shown") or rep.get("new_shown")) and kind < 0.01:
            # A whole click on the button now and then: a press there and a release elsewhere
            # is no click, and the storm's presses and releases seldom make one.
            button = rep["start_button" if rep.get("start_shown") else "new_button"]
            self.counts["presses"] += 1
            self.counts["releases"] += 1
            return self.press(*self.at(button[0] + r.uniform(-8, 8), button[1] + r.uniform(-8, 8)))
        if kind < 0.33:
            self.counts["moves"] += 1
            return [self.mouse("mouseMoved", *self.anywhere(), button="none")]
        if kind < 0.50:
            x, y = self.anywhere()
            if (rep.get("start_shown") or rep.get("new_shown")) and r.random() < 0.15:
                # The buttons are small: aimed at now and then, as a press held down there.
                button = rep["start_button" if rep.get("start_shown") else "new_button"]
                x, y = self.at(button[0] + r.uniform(-8, 8), button[1] + r.uniform(-8, 8))
            self.counts["presses"] += 1
            button = r.choice(BUTTONS)
            return [self.mouse("mouseMoved", x, y, button="none"),
                    self.mouse("mousePressed", x, y, button=button,
                               clickCount=r.randint(1, 2))]
        if kind < 0.60:
            x, y = self.anywhere()
            self.counts["releases"] += 1
            return [self.mouse("mouseReleased", x, y, button=r.choice(BUTTONS), clickCount=1)]
        if kind < 0.66:
            self.counts["wheels"] += 1
            return [self.mouse("mouseWheel", *self.anywhere(), button="none",
                               deltaX=r.choice((0, 0, r.uniform(-300, 300))),
                               deltaY=r.uniform(-500, 500))]
        if kind < 0.80:
            self.counts["touches"] += 1
            return self.touch()
        if kind < 0.997:
            self.counts["keys"] += 1
            return self.key()
        if kind < 0.9985:
            self.counts["focus"] += 1
            self.focused = not self.focused
            return [("Emulation.setFocusEmulationEnabled", dict(enabled=self.focused))]
        if kind < 0.99865:
            # Another tab in front, once the batch's inputs have been answered: a hidden page
            # takes no input (DevTools answers a mouse event after 5 s, a touch or a wheel
            # never), and an input is answered only once the page has taken it.
            self.counts["visibility"] += 1
            self.hidden = True
            return []
        self.counts["metrics"] += 1
        return self.metrics()

    def will_seek(self):
        """Whether the next batch seeks contact: most of the time in play."""
        return bool((self.report or {}).get("playing")) and self.random.random() < 0.85

    def batch(self, size, seeking):
        if seeking:
            size //= 4  # the enemies move on: the report is read again sooner
        commands = []
        if self.hidden:
            self.hidden = False
            commands += [("Target.activateTarget", dict(targetId=self.own_tab)),
                         ("Emulation.setFocusEmulationEnabled", dict(enabled=self.focused))]
        while len(commands) < size and not self.hidden:
            commands += self.one(seeking)
        return commands

    def hidden_for(self):
        """How long the page stays hidden once hidden: long enough for the browser to slow its
        timers down now and then."""
        return self.random.choice((0.02, 0.1, 0.3, 1.0))

    def calm(self):
        """Back to a plain desktop page: shown, focused, no finger, button or modifier down,
        1024 × 768 at ratio 1."""
        lift = [("Input.dispatchTouchEvent", dict(type="touchEnd", touchPoints=[]))
                ] if self.fingers else []  # a touchEnd with no finger down is refused
        self.hidden, self.focused, self.fingers = False, True, {}
        self.viewport = (1024, 768)
        let_go = [self.mouse("mouseReleased", 1, 1, button=b, clickCount=1)
                  for b in sorted(set(BUTTONS))]
        let_go += [("Input.dispatchKeyEvent", dict(type="keyUp", key=k, code=c,
                                                   windowsVirtualKeyCode=n,
                                                   nativeVirtualKeyCode=n))
                   for k, c, n, _ in KEYS]
        # Shown first: a hidden page takes no input.
        return [("Target.activateTarget", dict(targetId=self.own_tab))] + let_go + lift + [
            ("Emulation.setFocusEmulationEnabled", dict(enabled=True)),
            ("Emulation.setDeviceMetricsOverride",
             dict(width=1024, height=768, deviceScaleFactor=1, mobile=False)), RESIZED]


def run(page, work):
    long_run = page_checks.long_run()
    want_inputs = env_number("QUARNIX_STORM_INPUTS", 1_000_000 if long_run else 100_000)
    want_games = env_number("QUARNIX_STORM_GAMES", 40 if long_run else 10)
    seed = env_number("QUARNIX_STORM_SEED", random.SystemRandom().randrange(1 << 31))
    limit = 7200.0 if long_run else 600.0  # about 4 minutes on an idle machine
    rate = env_number("QUARNIX_STORM_RATE", 1500)
    print(f"storm: seed {seed} (QUARNIX_STORM_SEED={seed} runs it again), at least "
          f"{want_inputs} inputs and {want_games} whole games", flush=True)
    with browser_driver.Session(page, os.path.join(work, "browser")) as session:
        browser = session.browser
        page_checks.start(browser, session.server.url)
        own = browser.call("Target.getTargetInfo")["targetInfo"]["targetId"]
        other = browser.call("Target.createTarget", url="about:blank")["targetId"]
        browser.call("Target.activateTarget", targetId=own)
        storm = Storm(seed, own, other, browser.evaluate("Module._quarnix_steering_row()"))
        storm.report, storm.box = page_checks.look(browser)
        memory = {}
        inputs = batches = hides_seen = 0
        started = time.monotonic()
        sending = 0.0
        while inputs < want_inputs or storm.report.get("games_over", 0) < want_games:
            if time.monotonic() - started > limit:
                raise Failure(f"{storm.report.get('games_over')} games over and {inputs} inputs "
                              f"in {limit:.0f} s, where {want_games} games and {want_inputs} "
                              f"inputs were asked for; the page's figures: {storm.report}")
            commands = storm.batch(100, storm.will_seek())
            commands.append(page_checks.LOOK)
            begun = time.monotonic()
            results = browser.call_many(commands)
            sending += time.monotonic() - begun
            if inputs // 25_000 != (inputs + len(commands) - 1) // 25_000:
                print(f"storm: {inputs + len(commands) - 1} inputs, "
                      f"{storm.report.get('games_over')} games over, "
                      f"{time.monotonic() - started:.0f} s", flush=True)
            inputs += len(commands) - 1
            batches += 1
            storm.report, storm.box = page_checks.read_look(results[-1])
            storm.reported = time.monotonic()
            # Sent as fast as DevTools takes them, the inputs would keep the page's thread
            # busy, and the game would run a few passes a second: paced, whole games go by.
            rest = (len(commands) - 1) / rate - (time.monotonic() - begun)
            if rest > 0:
                time.sleep(rest)
            if storm.hidden:
                # Emulated focus keeps a page visible whatever tab is in front.
                browser.call("Emulation.setFocusEmulationEnabled", enabled=False)
                browser.call("Target.activateTarget", targetId=other)
                time.sleep(storm.hidden_for())
                hides_seen += 1 if browser.evaluate("document.hidden") else 0
            page_checks.expect_no_fault(storm.report, f"seed {seed}")
            over = storm.report.get("games_over", 0)
            for game in (1, want_games):
                if over >= game and game not in memory:
                    memory[game] = page_checks.memory(browser)
        elapsed = time.monotonic() - started
        browser.call_many(storm.calm())
        report, _ = page_checks.look(browser)
        page_checks.expect_no_fault(report, f"seed {seed}")
        counts = ", ".join(f"{n} {k}" for k, n in storm.counts.items())
        print(f"storm: {inputs} inputs in {elapsed:.1f} s ({inputs / sending:.0f} a second "
              f"while sending), {batches} batches; {counts}; the page seen hidden "
              f"{hides_seen} times")
        if storm.counts["visibility"] and not hides_seen:
            raise Failure("the page was never seen hidden behind the other tab")
        print(f"storm: the page saw {report['handlers']} handlers in {report['steps']} passes, "
              f"{report['games_started']} games started, {report['games_over']} over, top level "
              f"{report['toplevel']}, top score {report['top_score']}, {report['contacts']} "
              f"contacts, {report['faults']} faults")
        page_checks.expect_no_console_errors(browser, f"seed {seed}")
        page_checks.expect_memory_flat(memory[1], memory[want_games], want_games)
        rate = page_checks.ticks_in_play(browser)
        print(f"storm: {rate:.2f} grid ticks a second in play after the storm")
        page_checks.expect_no_console_errors(browser, f"seed {seed}")
        if report["games_over"] < want_games or report["handlers"] < inputs // 10:
            raise Failure(f"the page saw too little of the storm: {report}")


def main(argv):
    return page_checks.main(argv, "storm_test.py", "storm", run)


if __name__ == "__main__":
    sys.exit(main(sys.argv))

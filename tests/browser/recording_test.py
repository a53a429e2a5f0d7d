#!/usr/bin/python3
# Recordings in the game's page, in headless Chromium: a kept game named in the address replays
# and ends as recorded, in the console's picture of its final record; a game recorded in the page
# is offered at its game over and replays as it was played; an address or a recording the page
# cannot play is one line, and no game.
# Usage: recording_test.py CASE PAGE_DIR WORK_DIR OUT_DIR SIM RECORDING...
#   CASE: replay (each RECORDING, the first at its pace, the others 25 times as fast), record,
#   refused; SIM: the browser build's quarnix-sim.js, run under node for the console's pictures
#   and replays.
import os
import re
import subprocess
import sys
import time

# Nothing compiled is written beside the sources.
sys.dont_write_bytecode = True

import browser_driver  # noqa: E402
import png_pixels  # noqa: E402
from browser_driver import Failure  # noqa: E402
from page_test import START_BUTTON, PageTest  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
NODE_RUN = os.path.join(os.path.dirname(os.path.dirname(HERE)), "tools", "web", "node_run.sh")
MATCHED = "quarnix: the replay has ended, and its final record matches the recording's"
FAST = 25
ENERGY_BAR = (522, 10)  # green from Start to the game over
GREEN = 0x00FF00


def played_ms(text):
    """How long a recording was played: its passes' delays added up."""
    total = 0
    for line in text.splitlines():
        words = line.split()
        times = 1
        if words[:1] == ["repeat"]:
            times, words = int(words[1]), words[2:]
        if words[:1] == ["pass"]:
            total += times * int(words[1])
    return total


def console(t, args, script=None):
    """quarnix-sim under node: its status and output."""
    done = subprocess.run([NODE_RUN, t.sim] + args, input=script, capture_output=True,
                          text=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


def console_picture(t, text, name):
    """The console's screenshot of a recording's final record: its lines run as a plain script
    (the version line, the final record and the end left out), then a screenshot."""
    lines = text.splitlines()[1:]
    body = [line for line in lines if not line.startswith(("final ", "end "))]
    png = os.path.join(t.work, name + ".png")
    status, _, err = console(t, [], "\n".join(body + [f"screenshot {png}", ""]))
    if status != 0:
        raise Failure(f"the console could not draw {name}'s final record: {err.strip()}")
    return png_pixels.read(png)


class RecordingTest(PageTest):
    def serve(self, name, text):
        self.session.server.faults[name] = browser_driver.Fault(
            body=text.encode(), content_type="text/plain")

    def replay(self, name, speed, limit):
        """Navigates to the page replaying name; the line it ends with, once it has ended."""
        address = f"{self.session.server.url}?replay={name}" + (f"&speed={speed}" if speed > 1
                                                                   else "")
        self.browser.navigate(address)
        said = self.browser.wait_for("window.quarnixReplay && window.quarnixReplay.line", limit,
                                     f"the end of the replay of {name}")
        return said


def case_replay(t, recordings):
    """Each recording replayed in the page (the first at its pace, the player's clicks and keys
    left out; the others faster) ends as recorded, the canvas the console's picture of its
    final record."""
    t.session = browser_driver.Session(t.page, os.path.join(t.work, "browser"))
    for n, path in enumerate(recordings):
        name = os.path.basename(path)
        with open(path) as f:
            text = f.read()
        t.serve(name, text)
        speed = 1 if n == 0 else FAST
        played = played_ms(text) / 1000 / speed
        started = time.monotonic()
        if speed == 1:
            t.browser.navigate(f"{t.session.server.url}?replay={name}")
            t.browser.wait_for("typeof window.quarnixFirstFrame === 'number'", 15,
                               "the replay's first frame")
            left, top, _, _ = t.browser.canvas_box()
            t.browser.click(left + START_BUTTON[0], top + START_BUTTON[1])
            t.browser.key("s", "KeyS", 83, "s")
            said = t.browser.wait_for("window.quarnixReplay && window.quarnixReplay.line",
                                      played + 30, f"the end of the replay of {name}")
            if time.monotonic() - started < played:
                raise Failure(f"{name} was replayed in {time.monotonic() - started:.1f} s, "
                              f"faster than the {played:.1f} s it was played")
        else:
            said = t.replay(name, speed, played + 30)
        if said != MATCHED:
            raise Failure(f"{name}: the page says '{said}'")
        want = console_picture(t, text, name[:-5])
        t.expect_picture(t.browser.canvas_picture(), want, f"{name} replayed")
        print(f"{name}: replayed at {speed} times its pace in "
              f"{time.monotonic() - started:.1f} s ({played:.1f} s of play at that pace)")


def lowest_enemy(t):
    """The leftmost column of the lowest enemy's lowest row above the ship's, in the canvas's
    pixels; None when none is seen."""
    return t.browser.evaluate("""(() => {
  const c = document.getElementById('canvas').getContext('2d');
  const p = c.getImageData(9, 49, 679, 457).data;
  for (let y = 456; y >= 0; y--) {
    for (let x = 0; x < 679; x++) {
      const i = (y * 679 + x) * 4, rgb = p[i] << 16 | p[i + 1] << 8 | p[i + 2];
      if (rgb !== 0 && rgb !== 0xffff00) return x + 9;
    }
  }
  return null;
})()""")


def case_record(t, _recordings):
    """A game recorded in the page (?record) is offered as a file below the picture at its game
    over; the file, fetched from the link, replays in the page and in the console as it ends."""
    t.session = browser_driver.Session(t.page, os.path.join(t.work, "browser"))
    t.browser.open_game(f"{t.session.server.url}?record")
    left, top, _, _ = t.browser.canvas_box()
    t.browser.click(left + START_BUTTON[0], top + START_BUTTON[1])
    energy = f"""(() => {{ const p = document.getElementById('canvas').getContext('2d')
      .getImageData({ENERGY_BAR[0]}, {ENERGY_BAR[1]}, 1, 1).data;
      return (p[0] << 16 | p[1] << 8 | p[2]) === {GREEN}; }})()"""
    t.browser.wait_for(energy, 5, "the game started")
    if t.browser.evaluate("document.getElementById('recording') !== null"):
        raise Failure("the recording is offered before the game is over")
    # Under the lowest enemy with the gun beside it, firing: the ship takes the contacts of its
    # main ticks and of every shot's tick, and the game is over within a minute.
    give_up = time.monotonic() + 120
    while t.browser.evaluate(energy):
        if time.monotonic() > give_up:
            raise Failure("no game over within 120 s")
        x = lowest_enemy(t)
        if x is not None:
            t.browser.click(left + min(max(x + 27, 8), 656) + 0.5, top + 572.5)
    link = t.browser.wait_for("document.getElementById('recording')", 5,
                              "the recording offered at the game over")
    offered = t.browser.evaluate("""(() => { const a = document.getElementById('recording');
      return [a.download, a.textContent, a.href]; })()""")
    if not re.fullmatch(r"quarnix-\d{8}-\d{6}\.qrec", offered[0] or "") or \
            not offered[2].startswith("blob:"):
        raise Failure(f"the link offers {offered}")
    # A finger's tap reaches the link, although the page gives every other touch to the game.
    t.browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    box = t.browser.evaluate("""(() => { const a = document.getElementById('recording');
      a.addEventListener('click', e => { window.quarnixLinkTapped = true; e.preventDefault(); });
      const r = a.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];
    })()""")
    t.browser.touch("touchStart", [(1, box[0], box[1])])
    t.browser.touch("touchEnd")
    t.browser.wait_for("window.quarnixLinkTapped === true", 5, "the link opened by a tap")
    text = t.browser.evaluate("fetch(document.getElementById('recording').href)"
                              ".then(r => r.text())")
    if not (text.startswith("quarnix-recording 1 ") and "\nstartgame\n" in text and
            re.search(r"\nend [0-9a-f]{16}\n$", text)):
        raise Failure(f"the file offered is no whole recording: {text[:200]!r}...{text[-80:]!r}")
    status, out, err = console(t, [], text)
    if status != 0 or '"Cmdnew":{"visible":true}' not in out:
        raise Failure(f"the console replays the offered recording with status {status}: "
                      f"{err.strip()}")
    t.serve("offered.qrec", text)
    said = t.replay("offered.qrec", FAST, played_ms(text) / 1000 / FAST + 30)
    if said != MATCHED:
        raise Failure(f"the offered recording replayed in the page says '{said}'")
    print(f"game over after {played_ms(text) / 1000:.1f} s; {len(text)} bytes offered "
          f"({link and offered[1]})")


def case_refused(t, recordings):
    """An address the page cannot follow, or a recording it cannot play, is one line in #status
    saying what to do, and no game starts."""
    with open(recordings[0]) as f:
        whole = f.read()
    t.session = browser_driver.Session(t.page, os.path.join(t.work, "browser"))
    t.serve("cut.qrec", whole[:len(whole) // 2])
    t.serve("script.qrec", "loadgame\nstartgame\n")
    t.session.server.faults["gone.qrec"] = browser_driver.Fault(status=404)
    table = [
        ("?replay=../cut.qrec", r"the recording named in the address, '\.\./cut\.qrec', is not "
                                r"a plain file name; name a file that lies beside index\.html"),
        ("?replay=http://example.org/a.qrec", r"is not a plain file name"),
        ("?replay=gone.qrec", r"the recording 'gone\.qrec' named in the address could not be "
                              r"had \(the host answered 404.*\); put it beside index\.html"),
        ("?replay=cut.qrec", r"'cut\.qrec' is cut short: its last line is not its end line"),
        ("?replay=script.qrec", r"'script\.qrec' is not a Quarnix recording"),
        ("?replay=cut.qrec&speed=0", r"the address's speed takes a whole number from 1 to 1000"),
        ("?record&replay=cut.qrec", r"asks to replay and to record at once"),
    ]
    for query, want in table:
        t.browser.navigate(t.session.server.url + query)
        said = t.browser.wait_for("document.getElementById('status').textContent", 15,
                                  f"a line for {query}")
        if not re.fullmatch(r"quarnix: .*" + want + r".*", said) or "\n" in said:
            raise Failure(f"for {query} the page says '{said}'")
        if t.browser.evaluate("typeof window.quarnixFirstFrame === 'number'"):
            raise Failure(f"a game started for {query}")
        print(f"{query}: {said}")


CASES = {"replay": case_replay, "record": case_record, "refused": case_refused}


def main(argv):
    if len(argv) < 7 or argv[1] not in CASES:
        print(f"usage: recording_test.py {'|'.join(CASES)} PAGE_DIR WORK_DIR OUT_DIR SIM "
              "RECORDING...", file=sys.stderr)
        return 2
    browser_driver.end_on_signals()
    case, page, work, out, sim = argv[1:6]
    t = RecordingTest(os.path.abspath(page), browser_driver.fresh_folder(os.path.abspath(work)),
                      os.path.abspath(out))
    t.sim = os.path.abspath(sim)
    try:
        return browser_driver.run_test(case, lambda: CASES[case](t, argv[6:]),
                                         lambda: t.session and t.session.browser)
    finally:
        t.close()


if __name__ == "__main__":
    sys.exit(main(sys.argv))

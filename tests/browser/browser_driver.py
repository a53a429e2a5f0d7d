# The browser tests' driver: a folder served from 127.0.0.1 and one browser engine driven through
# its own protocol (Chromium: DevTools; Firefox: WebDriver BiDi; WebKitGTK: classic WebDriver),
# all behind one interface, so that a test is written once and runs in each engine.
import base64
import ctypes
import functools
import hashlib
import http.server
import math
import os
import shutil
import signal
import subprocess
import sys
import threading
import time

import png_pixels

PROGRAM = "quarnix-browser-test"

# The exit status that tells CTest a case could not run in this engine.
SKIPPED = 77


class BrowserError(Exception):
    """A one-line reason, with what to do where there is something to do."""


class Failure(Exception):
    """What a test saw that it should not have, in one line."""


class Unsupported(Exception):
    """What this engine's driver cannot do, in one line: the case is skipped, never passed."""


def wait_until(look, limit, failure, pause=0.02):
    """look()'s first truthy value, looked for until limit seconds have passed (and once more
    then, however long the last look took); else failure(last value) is raised."""
    deadline = time.monotonic() + limit
    while True:
        value = look()
        if value:
            return value
        if time.monotonic() > deadline:
            raise failure(value)
        time.sleep(pause)


class Fault:
    """How the server answers for one of its files as a bad host would: with another status
    (and the host's own page of error), another content type, only the first `cut` bytes (a
    partial upload: the length sent is the cut one), or other bytes in its place; for the
    next `times` requests of it only, where given, as a cache that is then refreshed."""

    def __init__(self, status=200, content_type=None, cut=None, body=None, times=None):
        self.status, self.content_type, self.cut, self.body = status, content_type, cut, body
        self.times = times

    def __repr__(self):
        parts = [f"status {self.status}"] if self.status != 200 else []
        if self.content_type:
            parts.append(f"type {self.content_type}")
        if self.cut is not None:
            parts.append(f"cut to {self.cut} bytes")
        if self.body is not None:
            parts.append(f"{len(self.body)} other bytes")
        return ", ".join(parts) or "as it is"


def sha256(data):
    return hashlib.sha256(data).hexdigest()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    # WebAssembly's streaming compile wants its own type; the rest as any web server sends them.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def __init__(self, *args, host=None, **kwargs):
        self._host = host
        super().__init__(*args, **kwargs)

    def end_headers(self):
        if self._host.no_store:
            self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def send_response(self, code, message=None):
        self._host.log_request_of(self.path, code)
        super().send_response(code, message)

    def guess_type(self, path):
        return self._host.content_types.get(os.path.basename(path)) or super().guess_type(path)

    def do_GET(self):
        name = self.path.split("?", 1)[0].lstrip("/")
        fault = self._host.take_fault(name)
        if fault is None:
            body = self._host.rewritten(self.translate_path(self.path))
            if body is None:
                return super().do_GET()
            fault = Fault(body=body)
        if fault.status != 200:
            return self.send_error(fault.status)
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if fault.body is not None:
            body = fault.body
        else:
            with open(path, "rb") as f:
                body = f.read()
        if fault.cut is not None:
            body = body[:fault.cut]
        self.send_response(200)
        self.send_header("Content-Type", fault.content_type or self.guess_type(path))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class StaticServer:
    """The folder's files at address (127.0.0.1 unless told), a free port, from a thread of this
    process. faults (a file's name in the folder to its Fault) and content_types (a file's name
    to the type it is sent as) may be changed while it serves; no_store sends every answer with
    Cache-Control: no-store, so that a browser fetches each afresh; requests lists each (path,
    status) answered."""

    def __init__(self, folder, address="127.0.0.1"):
        self.folder = folder
        self.faults = {}
        self.content_types = {}
        self.no_store = False
        self.requests = []
        self._head_scripts = []
        self._page_hashes = {}
        handler = functools.partial(_QuietHandler, directory=folder, host=self)
        self._server = http.server.ThreadingHTTPServer((address, 0), handler)
        self._server.daemon_threads = True
        self.url = f"http://{address}:{self._server.server_address[1]}/"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def log_request_of(self, path, status):
        self.requests.append((path, status))

    def take_fault(self, name):
        """The fault to answer name's request with, if any, counted off where it is for a few
        requests only."""
        fault = self.faults.get(name)
        if fault is not None and fault.times is not None:
            fault.times -= 1
            if fault.times <= 0:
                self.faults.pop(name, None)
        return fault

    def add_head_script(self, source):
        """A script run first in every page served, for an engine whose driver cannot run one
        before a page's own; the worker's list of the page's files is served with the changed
        page's hash, so that the page still installs."""
        self._head_scripts.append(source)

    def rewritten(self, path):
        """The bytes to serve for path in place of the file's where scripts go into the pages:
        a page with them first in its head, the service worker naming that page's hash; else
        None."""
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not self._head_scripts or not os.path.isfile(path):
            return None
        folder, name = os.path.split(path)
        if name.endswith(".html"):
            return self._with_head_scripts(path)
        if name != "service_worker.js":
            return None
        with open(path, "rb") as f:
            worker = f.read()
        for page in os.listdir(folder):
            if page.endswith(".html"):
                self._with_head_scripts(os.path.join(folder, page))
        # Every page served so far, of whichever version: a worker served again names the pages
        # as it did before.
        for original, changed in self._page_hashes.items():
            worker = worker.replace(original.encode(), changed.encode())
        return worker

    def _with_head_scripts(self, path):
        with open(path, "rb") as f:
            page = f.read()
        scripts = b"".join(b"<script>" + s.encode() + b"</script>" for s in self._head_scripts)
        at = page.find(b"<head>")
        at = 0 if at < 0 else at + len(b"<head>")
        changed = page[:at] + scripts + page[at:]
        self._page_hashes[sha256(page)] = sha256(changed)
        return changed

    def served(self, path):
        """The bytes a request of the file at path is answered with, faults aside."""
        rewritten = self.rewritten(path)
        if rewritten is not None:
            return rewritten
        with open(path, "rb") as f:
            return f.read()

    def bodies_sent(self, name):
        """How many times the file was answered with 200 (its bytes, not a 304)."""
        return sum(1 for path, status in self.requests
                   if path.split("?", 1)[0].lstrip("/") == name and status == 200)

    def close(self):
        self._server.shutdown()
        self._server.server_close()


def die_with_parent():
    # The browser is in a session of its own (so that its whole group can be ended at once);
    # should this process die without cleaning up, the kernel ends the browser too.
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def end_group(process, wait=5):
    """Ends process's whole group: SIGTERM, then SIGKILL for what outlives it by a moment."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
            process.wait(timeout=wait)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            pass
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


def start_logged(args, log_path, **popen):
    """(process, log): args run in a process group of its own that ends with this process, its
    output in log_path; end_logged ends both."""
    log = open(log_path, "wb")
    try:
        return subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                start_new_session=True, preexec_fn=die_with_parent,
                                **popen), log
    except BaseException:
        log.close()
        raise


def end_logged(process, log):
    end_group(process)
    log.close()


class Process:
    """One line of the process table: its parent, its state letter (Z for a zombie) and its
    command line's bytes."""

    def __init__(self, pid, parent, state, command):
        self.pid, self.parent, self.state, self.command = pid, parent, state, command


def process_table():
    """Every process now, by id, from /proc (those that end while it is read left out)."""
    table = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                # The name in brackets may hold blanks and brackets of its own.
                fields = f.read().rsplit(")", 1)[1].split()
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                command = f.read()
        except OSError:
            continue
        table[int(entry)] = Process(int(entry), int(fields[1]), fields[0], command)
    return table


def process_tree(root, table=None):
    """root and every process descended from it."""
    table = process_table() if table is None else table
    children = {}
    for p in table.values():
        children.setdefault(p.parent, []).append(p.pid)
    tree, todo = [], [root]
    while todo:
        pid = todo.pop()
        tree.append(pid)
        todo.extend(children.get(pid, []))
    return tree


def still_running(pids):
    """Those of pids that are live processes (not zombies awaiting their parents)."""
    table = process_table()
    return [pid for pid in pids if pid in table and table[pid].state != "Z"]


def private_environment(folder):
    """The environment for a browser whose home, caches and temporary files are in folder, on
    no display of the desktop's."""
    home, tmp = os.path.join(folder, "home"), os.path.join(folder, "tmp")
    for d in (home, tmp):
        os.makedirs(d, exist_ok=True)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), TMPDIR=tmp)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return env


class ConsoleLine:
    """One thing the page said on its console (kind: error, warning, assert, log, info...) or
    threw (kind uncaught)."""

    def __init__(self, kind, text):
        self.kind, self.text = kind, text

    def __str__(self):
        return f"uncaught: {self.text}" if self.kind == "uncaught" else \
            f"console.{self.kind}: {self.text}"


# The topmost row of the picture's column x where a colour is, at every frame; see shot_tops.
_COLUMN_TOPS = """window.quarnixShotTops = new Promise(done => {
  const canvas = document.getElementById('canvas');
  const k = Math.max(1, Math.round(canvas.width / %(width)d));
  const context = canvas.getContext('2d');
  const tops = [], end = performance.now() + %(limit)d;
  const span = 10 * k + 1, rows = (%(bottom)d - %(top)d);
  const is = (strip, i) => strip[i] === %(r)d && strip[i + 1] === %(g)d && strip[i + 2] === %(b)d;
  const look = () => {
    const strip = context.getImageData((%(x)d - 5) * k, %(top)d * k, span, rows * k).data;
    let top = null;
    for (let row = 0; row < rows; row++) {
      const left = row * k * span * 4;
      if (is(strip, left + 5 * k * 4) && !is(strip, left) && !is(strip, left + 10 * k * 4)) {
        top = %(top)d + row; break;
      }
    }
    tops.push(top);
    const seen = tops.filter(t => t !== null);
    const risen = %(until_risen)s && seen.filter(t => t < seen[0]).length >= 2;
    if (!risen && performance.now() < end) requestAnimationFrame(look); else done(tops);
  };
  look();
}), true"""


class Browser:
    """What every engine's driver does, written once over each engine's few own commands
    (evaluate, navigate, the viewport, input, screenshots, the console). name is the engine's
    as the tests' names have it, title as a line names it."""

    name = title = ""

    def __init__(self, folder):
        self.folder = os.path.abspath(folder)
        os.makedirs(self.folder, exist_ok=True)
        self._events = []
        self._fingers = {}  # id: (x, y) of each finger that touch() has down

    EVENTS_KEPT = 10000

    @property
    def events(self):
        """What the page said on its console and threw, a ConsoleLine each, at most EVENTS_KEPT
        of them (the latest); len(events) marks a moment for page_errors."""
        return self._events

    def keep_console_line(self, kind, text):
        self._events.append(ConsoleLine(kind, text))
        if len(self._events) > self.EVENTS_KEPT:
            del self._events[:len(self._events) - self.EVENTS_KEPT // 2]

    def page_errors(self, start=0, kinds=("error", "assert")):
        """The page's console messages of those kinds and its uncaught exceptions, among the
        lines from the start'th on, a line each."""
        self.catch_up()
        return [str(line) for line in self.events[start:]
                if line.kind == "uncaught" or line.kind in kinds]

    def console_lines(self, start=0, kinds=("log", "info", "warning", "error")):
        """The text of the page's console messages of those kinds from the start'th on."""
        self.catch_up()
        return [line.text for line in self.events[start:] if line.kind in kinds]

    def catch_up(self):
        """Takes in what the browser has sent of the console since the last command: one more
        command does, where the protocol sends it among the answers."""
        try:
            self.evaluate("0")
        except BrowserError:
            pass  # a browser that has gone, or a page between documents

    # Each engine's own.

    def evaluate(self, expression):
        """The value of a JavaScript expression (or the last statement of a script) in the
        page, promises awaited; BrowserError when the page throws."""
        raise NotImplementedError

    def navigate(self, url):
        raise NotImplementedError

    def set_viewport(self, width, height, ratio, mobile, touch):
        """The viewport in CSS pixels, the device pixel ratio, a mobile browser's layout and
        touch in place of the mouse, as near as the engine can: returns the (width, height,
        ratio) it got."""
        raise NotImplementedError

    def mouse_move(self, x, y):
        raise NotImplementedError

    def click(self, x, y):
        raise NotImplementedError

    def key(self, key, code, key_code, text="", shift=False):
        """A key pressed and released: key as the DOM names it, code its place, key_code the
        Windows virtual-key number; shift held down over it where asked."""
        raise NotImplementedError

    def touch(self, kind, points=()):
        """Fingers, each (id, x, y) in CSS pixels of the viewport: touchStart lands those not
        down and moves the rest, touchMove moves those down, and touchEnd lifts those listed,
        or every finger where none is."""
        raise NotImplementedError

    def screenshot(self, left, top, width, height):
        """What the page shows in that CSS rectangle, in device pixels."""
        raise NotImplementedError

    def add_init_script(self, source):
        """A script run in every page from now on, before the page's own."""
        raise NotImplementedError

    def serve_through(self, server):
        """Anything the engine needs of the test's server (StaticServer), before the first
        page."""

    def keep_focus(self):
        """The page keeps the keyboard's focus as a window in front would."""

    def pinch(self, x, y, scale):
        raise Unsupported(f"{self.title}'s driver cannot make the browser's own pinch gesture")

    def double_tap(self, x, y):
        raise Unsupported(f"{self.title}'s driver cannot make the browser's own double tap")

    def processes(self):
        """The browser's process and all it started."""
        raise NotImplementedError

    def close(self):
        raise NotImplementedError

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # Written once over the above.

    def wait_for(self, expression, limit, what):
        """Waits until expression is truthy in the page; BrowserError naming what otherwise."""
        def look():
            try:
                return self.evaluate(expression)
            except BrowserError:
                return None  # a page between documents has no context to evaluate in

        def failure(_):
            status = self.status()
            return BrowserError(f"{what} not seen within {limit:g} s" +
                                (f"; the page says: {status}" if status else ""))
        return wait_until(look, limit, failure)

    def status(self):
        try:
            return self.evaluate("(document.getElementById('status') || {}).textContent || ''")
        except BrowserError:
            return ""

    def open_game(self, url, limit=15.0):
        """Navigates to url and waits for the first frame presented there."""
        self.navigate(url)
        self.wait_for("typeof window.quarnixFirstFrame === 'number'", limit, "the first frame")

    def set_device_pixel_ratio(self, ratio, width=1024, height=768):
        """A desktop's viewport at that ratio: Unsupported where the engine cannot set it."""
        got = self.set_viewport(width, height, ratio, mobile=False, touch=False)
        if got[2] != ratio:
            raise Unsupported(f"{self.title}'s driver cannot set a device pixel ratio of "
                              f"{ratio:g}; its ratio is {got[2]:g}")
        return got

    def set_device(self, width, height, ratio, mobile=True, touch=True):
        """A phone or a tablet: its viewport, ratio and touch, set before navigating."""
        return self.set_viewport(width, height, ratio, mobile=mobile, touch=touch)

    def ticks(self):
        """Module._quarnix_ticks() as it moves, and the page's clock at the last look before
        and the first after (the move lies between): read at any other moment, the ticks due
        since the last turn have not run yet, as many as a busy machine has delayed it by."""
        return self.evaluate("""new Promise(done => {
  const ticks = Module._quarnix_ticks();
  let before = performance.now();
  const look = () => {
    const now = performance.now();
    if (Module._quarnix_ticks() !== ticks) {
      done([Module._quarnix_ticks(), before, now]);
    } else {
      before = now;
      setTimeout(look, 0);
    }
  };
  look();
})""")

    def canvas_box(self):
        """The canvas's place and size in CSS pixels: (left, top, width, height)."""
        box = self.evaluate("(() => { const r = document.getElementById('canvas')"
                            ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]"
                            " })()")
        return tuple(box)

    def canvas_picture(self):
        """The canvas's own pixels (its backing store, whatever the page's scale)."""
        url = self.evaluate("document.getElementById('canvas').toDataURL('image/png')")
        return png_pixels.decode(base64.b64decode(url.split(",", 1)[1]), "the canvas")

    def read_column_tops(self, x, top, bottom, colour, limit, width=697, until_risen=True):
        """Starts reading, at every frame for limit ms, the topmost row between top and bottom
        of the picture's column x where colour (0xRRGGBB) is and is not 5 pixels either side, as
        in a shot 3 pixels wide but not a yellow enemy's bands (null where none), on a canvas
        that may hold the picture enlarged by a whole number; until a shot has risen over two
        frames where until_risen. Started before the input that fires, since a shot's flight
        (312 ms) is too quick to catch afterwards; column_tops() awaits the rows."""
        self.evaluate(_COLUMN_TOPS % {"width": width, "x": x, "top": top, "bottom": bottom,
                                      "r": colour >> 16, "g": colour >> 8 & 0xFF,
                                      "b": colour & 0xFF, "limit": limit,
                                      "until_risen": "true" if until_risen else "false"})

    def column_tops(self):
        return self.evaluate("window.quarnixShotTops")


# The WebDriver key values of the keys the tests press that are not characters, by the DOM's code
# of the key (the WebDriver standard's table of special keys).
WEBDRIVER_KEYS = {"Enter": "\ue006", "NumpadEnter": "\ue007", "Tab": "\ue004",
                  "ShiftLeft": "\ue008", "AltLeft": "\ue00a", "Escape": "\ue00c",
                  "Backspace": "\ue003", "ArrowLeft": "\ue012", "ArrowUp": "\ue013",
                  "ArrowRight": "\ue014", "ArrowDown": "\ue015"}


def webdriver_key_actions(key, code, shift):
    """The WebDriver key source's actions for a key pressed and released, shift held down over
    it where asked."""
    value = WEBDRIVER_KEYS.get(code, key)
    actions = [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
    if shift:
        shift_key = WEBDRIVER_KEYS["ShiftLeft"]
        actions = ([{"type": "keyDown", "value": shift_key}] + actions +
                   [{"type": "keyUp", "value": shift_key}])
    return actions


def webdriver_touch_actions(fingers, kind, points):
    """The WebDriver pointer sources (one per finger, pointer type touch) for one touch() call:
    fingers (id: (x, y), those down) is brought up to date. Each source has as many actions,
    pauses where a finger waits, since the sources act tick by tick together."""
    steps = {}
    if kind == "touchEnd":
        lifted = [ident for ident, _, _ in points] or list(fingers)
        for ident in lifted:
            if fingers.pop(ident, None) is not None:
                steps[ident] = [{"type": "pointerUp", "button": 0}]
    else:
        for ident, x, y in points:
            move = {"type": "pointerMove", "x": x, "y": y, "origin": "viewport"}
            if ident in fingers:
                steps[ident] = [move]
            elif kind == "touchStart":
                steps[ident] = [move, {"type": "pointerDown", "button": 0}]
            else:
                continue  # a finger that is not down does not move
            fingers[ident] = (x, y)
    ticks = max((len(s) for s in steps.values()), default=0)
    return [{"type": "pointer", "id": f"finger{ident}", "parameters": {"pointerType": "touch"},
             "actions": s + [{"type": "pause"}] * (ticks - len(s))}
            for ident, s in steps.items()]


class WebDriverInput:
    """The mouse, the keys and touch through WebDriver's input actions (BiDi's and the classic
    protocol's are the same), for a driver whose perform(actions) sends them. A pointer's place
    there is in whole CSS pixels (Firefox rounds one that is not): a place is cut down to the
    whole pixel it lies in, so that what lies under it stays the same."""

    def _mouse(self, steps):
        self.perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                       "actions": steps}])

    def mouse_move(self, x, y):
        self._mouse([{"type": "pointerMove", "x": math.floor(x), "y": math.floor(y),
                      "origin": "viewport"}])

    def click(self, x, y):
        self._mouse([{"type": "pointerMove", "x": math.floor(x), "y": math.floor(y),
                      "origin": "viewport"},
                     {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}])

    def key(self, key, code, key_code, text="", shift=False):
        self.perform([{"type": "key", "id": "keyboard",
                       "actions": webdriver_key_actions(key, code, shift)}])

    def touch(self, kind, points=()):
        points = [(ident, math.floor(x), math.floor(y)) for ident, x, y in points]
        self.perform(webdriver_touch_actions(self._fingers, kind, points))


# Whether the page's program has started: its runtime run (main called) or a frame presented.
STARTED = "!!(window.Module && Module.calledRun) || typeof window.quarnixFirstFrame === 'number'"


def engine_name():
    return os.environ.get("QUARNIX_BROWSER", "") or "chromium"


def make_browser(folder, engine=None):
    """The engine's browser (QUARNIX_BROWSER in the environment, else chromium) with its profile,
    caches and temporary files in folder."""
    engine = engine or engine_name()
    if engine == "chromium":
        from chromium_devtools import Chromium
        return Chromium(folder)
    if engine == "firefox":
        from firefox_bidi import Firefox
        return Firefox(folder)
    if engine == "webkit":
        from webkit_webdriver import WebKit
        return WebKit(folder)
    raise BrowserError(f"no browser engine named {engine!r}; QUARNIX_BROWSER is chromium, "
                       f"firefox or webkit")


class Session:
    """A server for one folder and a browser, both ended however the test ends."""

    def __init__(self, folder, work, engine=None):
        if not os.path.isfile(os.path.join(folder, "index.html")):
            raise BrowserError(f"there is no page in {folder}; build it first")
        self.work = work
        self.server = StaticServer(folder)
        try:
            self.browser = make_browser(work, engine)
            self.browser.serve_through(self.server)
        except BaseException:
            self.server.close()
            raise

    def close(self):
        try:
            self.browser.close()
        finally:
            self.server.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def fresh_folder(path):
    """An empty folder at path, for one run's profile, caches and temporary files."""
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def end_on_signals():
    # SIGTERM or SIGINT (CTest's timeout, a ^C) unwinds through the with-blocks, which end the
    # browser and the server.
    def stop(signum, _frame):
        raise SystemExit(128 + signum)
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)


def run_test(label, body, browser=lambda: None):
    """A test script's status: 0 once body() returns; SKIPPED after a line saying why where the
    engine cannot run it; else 1, after one line on standard error (the driver's name before a
    BrowserError's or a PNG's reason, label before a Failure's) and what the page of browser(),
    where there still is one, said as errors and threw."""
    try:
        body()
        return 0
    except Unsupported as e:
        print(f"{label}: skipped in {engine_name()}: {e}", file=sys.stderr)
        return SKIPPED
    except (BrowserError, png_pixels.PngError) as e:
        print(f"{PROGRAM}: {e}", file=sys.stderr)
    except Failure as e:
        print(f"{label}: {e}", file=sys.stderr)
    shown = browser()
    if shown is not None:
        for line in shown.page_errors()[-20:]:
            print(f"  the page: {line}", file=sys.stderr)
    return 1


# A touch's end that never reaches the page, as when the system takes the touch (a notification
# pulled down, a home gesture): an expression that stops the next `count` touchend events before
# any listener of the page's hears them.
def lose_touch_ends(count=1):
    return ("window.quarnixLoseEnds = (window.quarnixLoseEnds || 0) + %d;"
            " if (!window.quarnixLosing) { window.quarnixLosing = true;"
            " window.addEventListener('touchend', e => { if (window.quarnixLoseEnds > 0) {"
            " window.quarnixLoseEnds--; e.stopImmediatePropagation(); e.preventDefault(); } },"
            " {capture: true}); } true" % count)

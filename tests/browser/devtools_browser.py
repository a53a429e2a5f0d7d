# Headless Chromium on a folder served from 127.0.0.1, driven through the DevTools protocol.
import base64
import ctypes
import functools
import http.server
import json
import os
import secrets
import shutil
import signal
import subprocess
import sys
import threading
import time
import urllib.request

import png_pixels

try:
    import websocket
except ImportError:
    websocket = None

PROGRAM = "quarnix-browser-test"


class BrowserError(Exception):
    """A one-line reason, with what to do where there is something to do."""


class Failure(Exception):
    """What a test saw that it should not have, in one line."""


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
    partial upload: the length sent is the cut one), or other bytes in its place."""

    def __init__(self, status=200, content_type=None, cut=None, body=None):
        self.status, self.content_type, self.cut, self.body = status, content_type, cut, body

    def __repr__(self):
        parts = [f"status {self.status}"] if self.status != 200 else []
        if self.content_type:
            parts.append(f"type {self.content_type}")
        if self.cut is not None:
            parts.append(f"cut to {self.cut} bytes")
        if self.body is not None:
            parts.append(f"{len(self.body)} other bytes")
        return ", ".join(parts) or "as it is"


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    # WebAssembly's streaming compile wants its own type; the rest as any web server sends them.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def __init__(self, *args, faults=None, **kwargs):
        self._faults = {} if faults is None else faults
        super().__init__(*args, **kwargs)

    def do_GET(self):
        fault = self._faults.get(self.path.split("?", 1)[0].lstrip("/"))
        if fault is None:
            return super().do_GET()
        if fault.status != 200:
            return self.send_error(fault.status)
        path = self.translate_path(self.path)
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
    """The folder's files on 127.0.0.1 at a free port, from a thread of this process. faults
    (a file's name in the folder to its Fault) may be changed while it serves."""

    def __init__(self, folder):
        self.faults = {}
        handler = functools.partial(_QuietHandler, directory=folder, faults=self.faults)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self._server.daemon_threads = True
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()


LINK_PREFIX = "quarnix-browser-"


def _remove_stale_links():
    # A run ended by SIGKILL leaves its link behind; its process id names it.
    for name in os.listdir("/tmp"):
        if name.startswith(LINK_PREFIX):
            pid = name[len(LINK_PREFIX):].split("-")[0]
            if pid.isdigit() and not os.path.exists(f"/proc/{pid}"):
                try:
                    os.unlink(os.path.join("/tmp", name))
                except OSError:
                    pass


def _die_with_parent():
    # Chromium is in a session of its own (so that its whole group can be ended at once); should
    # this process die without cleaning up, the kernel ends the browser too.
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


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


class Chromium:
    """Debian's chromium, headless, with its profile, caches and temporary files in folder."""

    def __init__(self, folder, program="chromium"):
        self.folder = os.path.abspath(folder)
        path = shutil.which(program)
        if path is None:
            raise BrowserError(f"{program} is missing; install the Debian package chromium")
        if websocket is None:
            raise BrowserError("the Python module websocket is missing; install the Debian "
                               "package python3-websocket")
        profile = os.path.join(self.folder, "profile")
        home = os.path.join(self.folder, "home")
        tmp = os.path.join(self.folder, "tmp")
        for d in (profile, home, tmp):
            os.makedirs(d, exist_ok=True)
        self._tmp_link = None
        if len(tmp) > 60:
            # Chromium's singleton socket lives in a folder under TMPDIR, and a socket's path
            # has at most 107 bytes: a short name in /tmp leads there instead.
            _remove_stale_links()
            self._tmp_link = f"/tmp/{LINK_PREFIX}{os.getpid()}-{secrets.token_hex(4)}"
            os.symlink(tmp, self._tmp_link)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), TMPDIR=self._tmp_link or tmp)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        # A profile used before keeps the port file of its last run.
        port_file = os.path.join(profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.unlink(port_file)
        self.log_path = os.path.join(self.folder, "chromium.log")
        self._log = open(self.log_path, "wb")
        args = [path, "--headless", "--no-sandbox", "--disable-gpu",
                "--remote-debugging-port=0", f"--user-data-dir={profile}",
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-extensions",
                "--mute-audio", "--disable-crash-reporter", "--disable-breakpad", "--window-size=1024,768", "about:blank"]
        self.process = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL,
                                        stdout=self._log, stderr=self._log,
                                        start_new_session=True, preexec_fn=_die_with_parent)
        self._socket = None
        self._next_id = 0
        self.events = []
        try:
            self._connect(port_file)
        except BaseException:
            self.close()
            raise

    def _connect(self, port_file, limit=20.0):
        deadline = time.monotonic() + limit

        def port():
            if self.process.poll() is not None:
                raise BrowserError(f"chromium ended with status {self.process.returncode} "
                                   f"before it listened; its output is in {self.log_path}")
            try:
                with open(port_file) as f:
                    return int(f.readline().strip() or 0)
            except (OSError, ValueError):
                return 0

        found = wait_until(port, limit, lambda _: BrowserError(
            f"chromium did not open its DevTools port within {limit:.0f} s; its output is in "
            f"{self.log_path}"), pause=0.05)

        def pages():
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{found}/json/list",
                                            timeout=5) as r:
                    return [t for t in json.load(r) if t.get("type") == "page"]
            except OSError:
                return []  # listening, but not answering yet

        first = wait_until(pages, max(deadline - time.monotonic(), 0), lambda _: BrowserError(
            f"chromium opened no page; its output is in {self.log_path}"), pause=0.05)[0]
        self._socket = websocket.create_connection(first["webSocketDebuggerUrl"], timeout=30,
                                                   suppress_origin=True)
        self.call("Page.enable")
        self.call("Runtime.enable")

    # The events kept: what the page says on its console and what it throws; the rest go. At
    # most this many are kept, the latest.
    KEPT_EVENTS = ("Runtime.consoleAPICalled", "Runtime.exceptionThrown")
    EVENTS_KEPT = 10000

    def call(self, method, **params):
        """The result of one DevTools command; the page's console messages and exceptions that
        arrive meanwhile are kept in events."""
        self._next_id += 1
        ident = self._next_id
        self._socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            try:
                message = json.loads(self._socket.recv())
            except websocket.WebSocketTimeoutException:
                raise BrowserError(f"chromium did not answer {method} within 30 s") from None
            except (websocket.WebSocketException, OSError) as e:
                raise BrowserError(f"the connection to chromium broke during {method}: {e}; "
                                   f"its output is in {self.log_path}") from None
            if message.get("id") == ident:
                if "error" in message:
                    raise BrowserError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            if message.get("method") in self.KEPT_EVENTS:
                self.events.append(message)
                if len(self.events) > self.EVENTS_KEPT:
                    del self.events[:len(self.events) - self.EVENTS_KEPT // 2]

    def page_errors(self, start=0, kinds=("error", "assert")):
        """The page's console messages of those kinds and its uncaught exceptions, among the
        events from the start'th on, a line each."""
        lines = []
        for event in self.events[start:]:
            params = event["params"]
            if event["method"] == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                text = details.get("exception", {}).get("description") or details.get("text")
                lines.append(f"uncaught: {str(text).splitlines()[0] if text else '?'}")
            elif params.get("type") in kinds:
                lines.append(f"console.{params['type']}: " + " ".join(
                    str(a.get("value", a.get("description", ""))) for a in params["args"]))
        return lines

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page (promises awaited)."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise BrowserError(f"the page threw evaluating {expression!r}: "
                               f"{str(text).splitlines()[0]}")
        return result["result"].get("value")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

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

    def screenshot(self, left, top, width, height):
        """What the page shows in that CSS rectangle, in device pixels."""
        shot = self.call("Page.captureScreenshot", format="png",
                         clip={"x": left, "y": top, "width": width, "height": height,
                               "scale": 1})
        return png_pixels.decode(base64.b64decode(shot["data"]), "the screenshot")

    def set_device_pixel_ratio(self, ratio, width=1024, height=768):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=ratio, mobile=False)

    def mouse_move(self, x, y):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y, button="none")

    def click(self, x, y):
        # The button's place is taken from the last motion, so the pointer moves there first.
        self.mouse_move(x, y)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)

    def key(self, key, code, key_code, text="", shift=False):
        """A key pressed and released: key as the DOM names it, code its place, key_code the
        Windows virtual-key number; shift held down over it where asked."""
        modifiers = 8 if shift else 0  # DevTools's bit for Shift
        if shift:
            self.call("Input.dispatchKeyEvent", type="rawKeyDown", key="Shift", code="ShiftLeft",
                      windowsVirtualKeyCode=16, nativeVirtualKeyCode=16, modifiers=modifiers)
        down = {"type": "keyDown", "key": key, "code": code, "windowsVirtualKeyCode": key_code,
                "nativeVirtualKeyCode": key_code, "modifiers": modifiers}
        if text:
            down.update(text=text, unmodifiedText=text)
        self.call("Input.dispatchKeyEvent", **down)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code,
                  modifiers=modifiers)
        if shift:
            self.call("Input.dispatchKeyEvent", type="keyUp", key="Shift", code="ShiftLeft",
                      windowsVirtualKeyCode=16, nativeVirtualKeyCode=16)

    def processes(self):
        """The browser's process and all it started, with the crash handlers, which leave the
        tree but name the browser's folder on their command lines."""
        table = process_table()
        pids = process_tree(self.process.pid, table)
        pids += [p.pid for p in table.values() if p.pid not in pids and p.pid != os.getpid()
                 and b"chrome_crashpad_handler" in p.command
                 and self.folder.encode() in p.command]
        return pids

    def close(self):
        if self._socket is not None:
            try:
                self._socket.close()
            except Exception:
                pass
            self._socket = None
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGTERM)
                self.process.wait(timeout=5)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                pass
        # The renderer and GPU processes may outlive the browser's own by a moment.
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        self._log.close()
        if self._tmp_link is not None:
            os.unlink(self._tmp_link)
            self._tmp_link = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # A phone or a tablet: its viewport, ratio and touch, set before navigating.

    def set_device(self, width, height, ratio, mobile=True, touch=True):
        """The viewport in CSS pixels, the device pixel ratio, a mobile browser's layout (the
        page's viewport meta applies, as on a phone) and touch in place of the mouse."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=ratio, mobile=mobile,
                  screenOrientation={"type": "portraitPrimary" if height >= width
                                     else "landscapePrimary",
                                     "angle": 0 if height >= width else 90})
        self.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)

    def touch(self, kind, points=()):
        """kind touchStart, touchMove or touchEnd with the fingers now down, each (id, x, y) in
        CSS pixels of the viewport; touchEnd lifts every finger at once."""
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": ident} for ident, x, y in points])

    def pinch(self, x, y, scale):
        """A pinch about (x, y) to scale, as the browser's own gesture (its default source: the
        touch source is refused once the page has been zoomed, and zooms nothing before)."""
        self.call("Input.synthesizePinchGesture", x=x, y=y, scaleFactor=scale)

    def double_tap(self, x, y):
        """Two quick taps of one finger, as the browser's own gesture."""
        self.call("Input.synthesizeTapGesture", x=x, y=y, tapCount=2, gestureSourceType="touch")

    def call_many(self, commands, window=200):
        """The results of (method, params) commands, in order. Up to window of them are on their
        way at once: DevTools runs them in order, and an input's answer waits for the page to
        take it (a frame), so one at a time sends about 60 a second. A command that fails ends
        it in BrowserError, as call does."""
        results = [None] * len(commands)
        sent = answered = 0
        first = self._next_id + 1
        while answered < len(commands):
            while sent < len(commands) and sent - answered < window:
                method, params = commands[sent]
                self._next_id += 1
                self._socket.send(json.dumps({"id": self._next_id, "method": method,
                                              "params": params}))
                sent += 1
            try:
                message = json.loads(self._socket.recv())
            except websocket.WebSocketTimeoutException:
                waiting = next(i for i, r in enumerate(results) if r is None)
                method, params = commands[waiting]
                raise BrowserError(f"chromium did not answer {method} {json.dumps(params)} "
                                   f"within 30 s") from None
            except (websocket.WebSocketException, OSError) as e:
                raise BrowserError(f"the connection to chromium broke: {e}; its output is in "
                                   f"{self.log_path}") from None
            if "id" not in message:
                if "method" in message:
                    self.events.append(message)
                continue
            index = message["id"] - first
            if not 0 <= index < len(commands):
                continue  # the answer to an earlier call that gave up waiting
            if "error" in message:
                raise BrowserError(f"{commands[index][0]} {json.dumps(commands[index][1])}: "
                                   f"{message['error'].get('message')}")
            results[index] = message.get("result", {})
            answered += 1
        return results


class Session:
    """A server for one folder and a browser, both ended however the test ends."""

    def __init__(self, folder, work):
        if not os.path.isfile(os.path.join(folder, "index.html")):
            raise BrowserError(f"there is no page in {folder}; build it first")
        self.work = work
        self.server = StaticServer(folder)
        try:
            self.browser = Chromium(work)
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
    """A test script's status: 0 once body() returns; else 1, after one line on standard error
    (the driver's name before a BrowserError's or a PNG's reason, label before a Failure's) and
    what the page of browser(), where there still is one, said as errors and threw."""
    try:
        body()
        return 0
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

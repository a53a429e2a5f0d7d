# WebKitGTK's MiniBrowser on a display of its own (Xvfb), driven through WebKitWebDriver (classic
# WebDriver over HTTP).
import base64
import glob
import json
import os
import shutil
import socket
import urllib.error
import urllib.request

import browser_driver
import png_pixels
from browser_driver import BrowserError, ConsoleLine, Unsupported, wait_until

# WebKitGTK's own browser, which webkit2gtk-driver's library package ships in its folder.
MINIBROWSERS = ("/usr/lib/*/webkit2gtk-4.1/MiniBrowser", "/usr/lib/*/webkitgtk-6.0/MiniBrowser")


def minibrowser():
    found = [path for pattern in MINIBROWSERS for path in sorted(glob.glob(pattern))]
    return found[0] if found else None

# WebKitWebDriver can neither read the console nor run a script before a page's own: the test's
# server puts this one first in every page it serves. It keeps what the page says on its
# console and throws in the tab's sessionStorage, so that it outlives a reload.
CONSOLE_RECORDER = r"""(() => {
  const key = 'quarnix-console';
  const keep = (kind, text) => {
    try {
      const lines = JSON.parse(sessionStorage.getItem(key) || '[]');
      lines.push([kind, text]);
      sessionStorage.setItem(key, JSON.stringify(lines));
    } catch (error) {}
  };
  const words = args => args.map(a => a instanceof Error ? a.message : String(a)).join(' ');
  for (const [method, kind] of [['error', 'error'], ['warn', 'warning'], ['log', 'log'],
                                ['info', 'info'], ['debug', 'debug']]) {
    const own = console[method];
    console[method] = function (...args) { keep(kind, words(args)); return own.apply(this, args); };
  }
  const assert = console.assert;
  console.assert = function (holds, ...args) {
    if (!holds) keep('assert', words(args));
    return assert.call(this, holds, ...args);
  };
  const reason = what => String(what && what.message ? what.message : what).split('\n')[0];
  addEventListener('error', e => keep('uncaught', reason(e.error || e.message)));
  addEventListener('unhandledrejection', e => keep('uncaught', reason(e.reason)));
})();"""

# One touch() call as the page's touch listeners would get it from a touchscreen: WebKitGTK
# without one has no Touch constructor and its driver's touch actions arrive as mouse events, so
# the events are made here, each finger's target the element it landed on.
TOUCH_EVENT = r"""(([kind, down, changed]) => {
  const targets = window.quarnixTouchTargets = window.quarnixTouchTargets || {};
  const touch = ([id, x, y]) => {
    if (!targets[id]) targets[id] = document.elementFromPoint(x, y) || document.documentElement;
    return {identifier: id, target: targets[id], clientX: x, clientY: y, pageX: x + scrollX,
            pageY: y + scrollY, screenX: x + screenX, screenY: y + screenY, radiusX: 1,
            radiusY: 1, rotationAngle: 0, force: 1};
  };
  const changedTouches = changed.map(touch);
  const touches = down.map(touch);
  const target = changedTouches[0].target;
  const event = new UIEvent(kind, {bubbles: true, cancelable: true, composed: true, view: window});
  for (const [name, value] of Object.entries({
    touches, changedTouches, targetTouches: touches.filter(t => t.target === target),
    altKey: false, ctrlKey: false, metaKey: false, shiftKey: false})) {
    Object.defineProperty(event, name, {value});
  }
  target.dispatchEvent(event);
  if (kind === 'touchend' || kind === 'touchcancel') {
    for (const t of changedTouches) delete targets[t.identifier];
  }
  return true;
})"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Xvfb:
    """An X server of this process's own, on a display it picks."""

    def __init__(self, folder, screen="1600x1600x24"):
        if shutil.which("Xvfb") is None:
            raise BrowserError("Xvfb is missing; install the Debian package xvfb")
        read, write = os.pipe()
        self.process, self._log = browser_driver.start_logged(
            ["Xvfb", "-displayfd", str(write), "-noreset", "-nolisten", "tcp",
             "-screen", "0", screen], os.path.join(folder, "xvfb.log"), pass_fds=[write])
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number.isdigit():
            self.close()
            raise BrowserError("Xvfb started on no display; its output is in "
                               f"{os.path.join(folder, 'xvfb.log')}")
        self.display = ":" + number

    def close(self):
        browser_driver.end_logged(self.process, self._log)


class WebKit(browser_driver.WebDriverInput, browser_driver.Browser):
    """WebKitGTK's MiniBrowser through WebKitWebDriver, its home, caches and temporary files in
    folder."""

    name, title = "webkit", "WebKitGTK"

    def __init__(self, folder):
        super().__init__(folder)
        driver = shutil.which("WebKitWebDriver")
        browser = minibrowser()
        if driver is None or browser is None:
            raise BrowserError("WebKitWebDriver or MiniBrowser is missing; install the Debian "
                               "package webkit2gtk-driver")
        self._server = None
        self._session = None
        self.driver_process = None
        self.x = Xvfb(self.folder)
        try:
            env = browser_driver.private_environment(self.folder)
            env["DISPLAY"] = self.x.display
            self.log_path = os.path.join(self.folder, "webkit.log")
            self._port = free_port()
            self.driver_process, self._log = browser_driver.start_logged(
                [driver, f"--port={self._port}"], self.log_path, env=env)
            wait_until(self._ready, 20, lambda _: BrowserError(
                f"WebKitWebDriver did not answer within 20 s; its output is in "
                f"{self.log_path}"), pause=0.05)
            created = self._request("POST", "/session", {"capabilities": {"alwaysMatch": {
                "webkitgtk:browserOptions": {"binary": browser, "args": ["--automation"]},
                "timeouts": {"script": 60000, "pageLoad": 30000}}}})
            self._session = f"/session/{created['sessionId']}"
            self._chrome = None
        except BaseException:
            self.close()
            raise

    def _ready(self):
        if self.driver_process.poll() is not None:
            raise BrowserError(f"WebKitWebDriver ended with status "
                               f"{self.driver_process.returncode}; its output is in "
                               f"{self.log_path}")
        try:
            return self._request("GET", "/status").get("ready")
        except BrowserError:
            return False

    def _request(self, method, path, body=None, timeout=60):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(f"http://127.0.0.1:{self._port}{path}", data=data,
                                         method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as answer:
                return json.load(answer).get("value")
        except urllib.error.HTTPError as e:
            try:
                value = json.load(e).get("value", {})
            except ValueError:
                value = {}
            raise BrowserError(f"WebKitWebDriver {method} {path.split('/')[-1] or path}: "
                               f"{value.get('error', e.code)}: {value.get('message', '')}"
                               .rstrip(": ")) from None
        except (OSError, ValueError) as e:
            raise BrowserError(f"WebKitWebDriver did not answer {method} {path}: {e}; its "
                               f"output is in {self.log_path}") from None

    def _command(self, method, path, body=None):
        return self._request(method, self._session + path, body)

    @property
    def events(self):
        # The page's own record, read again; between documents, the last one read.
        try:
            lines = self.evaluate("sessionStorage.getItem('quarnix-console')")
        except BrowserError:
            lines = None
        if lines:
            self._events = [ConsoleLine(kind, text) for kind, text in json.loads(lines)]
        return self._events

    def serve_through(self, server):
        self._server = server
        server.add_head_script(CONSOLE_RECORDER)

    def add_init_script(self, source):
        if self._server is None:
            raise BrowserError("a script before the page's own needs the test's server: "
                               "serve_through(server) first")
        self._server.add_head_script(source)

    def evaluate(self, expression):
        # An indirect eval gives a script's value, as the other engines' evaluate does.
        result = self._command("POST", "/execute/async", {"script": """
const done = arguments[arguments.length - 1];
try {
  Promise.resolve((0, eval)(arguments[0])).then(
      value => done({value: value === undefined ? null : value}),
      error => done({error: String(error && error.message || error)}));
} catch (error) {
  done({error: String(error && error.message || error)});
}""", "args": [expression]})
        if result is None or "error" in result:
            text = "?" if result is None else result["error"]
            raise BrowserError(f"the page threw evaluating {expression!r}: "
                               f"{str(text).splitlines()[0]}")
        return result["value"]

    def navigate(self, url):
        self._command("POST", "/url", {"url": url})

    def set_viewport(self, width, height, ratio, mobile, touch):
        # The window's own size, its toolbar's height added; it is at least about 447 CSS
        # pixels wide, and its ratio 1 (no mobile layout, touches from script).
        if self._chrome is None:
            self._command("POST", "/window/rect", {"width": width, "height": height})
            inner = self.evaluate("[innerWidth, innerHeight]")
            rect = self._command("GET", "/window/rect")
            self._chrome = (rect["width"] - inner[0], rect["height"] - inner[1])
        self._command("POST", "/window/rect", {"width": width + self._chrome[0],
                                               "height": height + self._chrome[1]})
        got = self.evaluate("[innerWidth, innerHeight, devicePixelRatio]")
        return got[0], got[1], got[2]

    def screenshot(self, left, top, width, height):
        ratio = self.evaluate("devicePixelRatio")
        if ratio != 1:
            raise Unsupported(f"{self.title}'s screenshots are read at a ratio of 1 only")
        shot = png_pixels.decode(base64.b64decode(self._command("GET", "/screenshot")),
                                 "the screenshot")
        return png_pixels.cropped(shot, round(left), round(top), round(width), round(height))

    def perform(self, actions):
        self._command("POST", "/actions", {"actions": actions})

    def touch(self, kind, points=()):
        fingers = self._fingers
        if kind == "touchEnd":
            lifted = [(i, *fingers.pop(i)) for i in
                      ([i for i, _, _ in points] or list(fingers)) if i in fingers]
            self._touch_event("touchend", lifted)
            return
        moved = [(i, x, y) for i, x, y in points if i in fingers and fingers[i] != (x, y)]
        for i, x, y in moved:
            fingers[i] = (x, y)
        self._touch_event("touchmove", moved)
        if kind == "touchStart":
            landed = [(i, x, y) for i, x, y in points if i not in fingers]
            for i, x, y in landed:
                fingers[i] = (x, y)
            self._touch_event("touchstart", landed)

    def _touch_event(self, kind, changed):
        """One touch event of kind for the changed fingers, the others down as they are."""
        if changed:
            down = [(i, *xy) for i, xy in self._fingers.items()]
            self.evaluate(f"{TOUCH_EVENT}({json.dumps([kind, down, changed])})")

    def processes(self):
        table = browser_driver.process_table()
        pids = []
        for process in (self.driver_process, self.x.process):
            if process is not None:
                pids += browser_driver.process_tree(process.pid, table)
        return pids

    def close(self):
        if self._session is not None:
            try:
                self._request("DELETE", self._session, timeout=10)
            except BrowserError:
                pass
            self._session = None
        if self.driver_process is not None:
            browser_driver.end_logged(self.driver_process, self._log)
            self.driver_process = None
        self.x.close()

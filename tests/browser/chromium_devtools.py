# Debian's chromium, headless, driven through the DevTools protocol.
import base64
import json
import os
import secrets
import time
import urllib.request

import browser_driver
import png_pixels
import socket_browser
from browser_driver import BrowserError, wait_until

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


def exception_text(details):
    """The first line of what a thrown exception says, from DevTools' exceptionDetails."""
    text = details.get("exception", {}).get("description") or details.get("text")
    return str(text).splitlines()[0] if text else ""

class Chromium(socket_browser.SocketBrowser):
    """Debian's chromium, headless, with its profile, caches and temporary files in folder."""

    name, title = "chromium", "Chromium"
    program = package = "chromium"
    log_name = "chromium.log"

    def __init__(self, folder):
        super().__init__(folder)
        env = browser_driver.private_environment(self.folder)
        tmp = env["TMPDIR"]
        self._tmp_link = None
        if len(tmp) > 60:
            # Chromium's singleton socket lives in a folder under TMPDIR, and a socket's path
            # has at most 107 bytes: a short name in /tmp leads there instead.
            _remove_stale_links()
            self._tmp_link = f"/tmp/{LINK_PREFIX}{os.getpid()}-{secrets.token_hex(4)}"
            os.symlink(tmp, self._tmp_link)
            env["TMPDIR"] = self._tmp_link
        # A profile used before keeps the port file of its last run.
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.unlink(port_file)
        try:
            self.start(["--headless", "--no-sandbox", "--disable-gpu",
                        "--remote-debugging-port=0", f"--user-data-dir={self.profile}",
                        "--no-first-run", "--no-default-browser-check",
                        "--disable-background-networking", "--disable-component-update",
                        "--disable-sync", "--disable-extensions", "--mute-audio",
                        "--disable-crash-reporter", "--disable-breakpad",
                        "--window-size=1024,768", "about:blank"], env)
            self._connect(port_file)
        except BaseException:
            self.close()
            raise

    def _connect(self, port_file, limit=20.0):
        deadline = time.monotonic() + limit

        def port():
            self.ended_early()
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
        self.connect(first["webSocketDebuggerUrl"])
        self.call("Page.enable")
        self.call("Runtime.enable")

    def error_in(self, message):
        return message["error"].get("message") if "error" in message else None

    def keep_event(self, message):
        """What the page says on its console and what it throws are kept; the rest go."""
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.exceptionThrown":
            text = exception_text(params["exceptionDetails"])
            self.keep_console_line("uncaught", text or "?")
        elif method == "Runtime.consoleAPICalled":
            self.keep_console_line(params.get("type"), " ".join(
                str(a.get("value", a.get("description", ""))) for a in params["args"]))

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
                self.send(*commands[sent])
                sent += 1
            waiting = next(i for i, r in enumerate(results) if r is None)
            message = self.receive(f"{commands[waiting][0]} {json.dumps(commands[waiting][1])}")
            if "id" not in message:
                self.keep_event(message)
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

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError(f"the page threw evaluating {expression!r}: "
                               f"{exception_text(result['exceptionDetails'])}")
        return result["result"].get("value")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def keep_focus(self):
        self.call("Emulation.setFocusEmulationEnabled", enabled=True)

    def add_init_script(self, source):
        self.call("Page.addScriptToEvaluateOnNewDocument", source=source)

    def set_viewport(self, width, height, ratio, mobile, touch):
        if not mobile and not touch:
            self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=ratio, mobile=False)
            return width, height, ratio
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=ratio, mobile=mobile,
                  screenOrientation={"type": "portraitPrimary" if height >= width
                                     else "landscapePrimary",
                                     "angle": 0 if height >= width else 90})
        self.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)
        return width, height, ratio

    def screenshot(self, left, top, width, height):
        shot = self.call("Page.captureScreenshot", format="png",
                         clip={"x": left, "y": top, "width": width, "height": height,
                               "scale": 1})
        return png_pixels.decode(base64.b64decode(shot["data"]), "the screenshot")

    def mouse_move(self, x, y):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y, button="none")

    def click(self, x, y):
        # The button's place is taken from the last motion, so the pointer moves there first.
        self.mouse_move(x, y)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)

    def key(self, key, code, key_code, text="", shift=False):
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

    def touch(self, kind, points=()):
        # DevTools lifts every finger down that a touchStart or touchMove leaves out, so those
        # list them all. A touchEnd lifts those it lists: lifting one by leaving it out of a
        # touchMove instead loses the next move of the fingers left down.
        fingers = self._fingers
        if kind == "touchEnd":
            for ident in [ident for ident, _, _ in points] or list(fingers):
                fingers.pop(ident, None)
        else:
            for ident, x, y in points:
                if ident in fingers or kind == "touchStart":
                    fingers[ident] = (x, y)
            points = [(ident, x, y) for ident, (x, y) in fingers.items()]
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": ident} for ident, x, y in points])

    def pinch(self, x, y, scale):
        """A pinch about (x, y) to scale, as the browser's own gesture (its default source: the
        touch source is refused once the page has been zoomed, and zooms nothing before)."""
        self.call("Input.synthesizePinchGesture", x=x, y=y, scaleFactor=scale)

    def double_tap(self, x, y):
        """Two quick taps of one finger, as the browser's own gesture."""
        self.call("Input.synthesizeTapGesture", x=x, y=y, tapCount=2, gestureSourceType="touch")

    def processes(self):
        """The browser's process and all it started, with the crash handlers, which leave the
        tree but name the browser's folder on their command lines."""
        table = browser_driver.process_table()
        pids = browser_driver.process_tree(self.process.pid, table)
        pids += [p.pid for p in table.values() if p.pid not in pids and p.pid != os.getpid()
                 and b"chrome_crashpad_handler" in p.command
                 and self.folder.encode() in p.command]
        return pids

    def close(self):
        super().close()
        if self._tmp_link is not None:
            os.unlink(self._tmp_link)
            self._tmp_link = None

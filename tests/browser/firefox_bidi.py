# Debian's Firefox ESR, headless, driven through WebDriver BiDi by its own remote agent (no
# geckodriver).
import base64
import json
import math
import os

import browser_driver
import png_pixels
import socket_browser
from browser_driver import BrowserError, wait_until

# The profile's preferences: touch events on without a touchscreen (the driver's touch actions
# arrive as touches only so); no page kept for going back (Firefox counts one kept so as still
# open, and a new version would wait for it: the tests' page left is a page closed); and nothing
# the browser would fetch or show of its own.
PREFERENCES = {
    "dom.w3c_touch_events.enabled": 1,
    "browser.sessionhistory.max_total_viewers": 0,
    "browser.shell.checkDefaultBrowser": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "browser.aboutwelcome.enabled": False,
    "app.update.disabledForTesting": True,
}


def remote_value(value):
    """A BiDi remote value as Python's: what JSON would make of it (nodes, functions and the
    like as None)."""
    kind = value.get("type")
    if kind in ("string", "boolean"):
        return value["value"]
    if kind == "number":
        number = value["value"]
        return {"NaN": float("nan"), "-0": -0.0, "Infinity": float("inf"),
                "-Infinity": float("-inf")}.get(number, number) if isinstance(number, str) \
            else number
    if kind in ("array", "set"):
        return [remote_value(v) for v in value.get("value", [])]
    if kind in ("object", "map"):
        return {(k if isinstance(k, str) else remote_value(k)): remote_value(v)
                for k, v in value.get("value", [])}
    if kind == "bigint":
        return int(value["value"])
    return None


class Firefox(browser_driver.WebDriverInput, socket_browser.SocketBrowser):
    """Debian's firefox-esr, headless, with its profile, caches and temporary files in folder."""

    name, title = "firefox", "Firefox"
    program = package = "firefox-esr"
    log_name = "firefox.log"

    def __init__(self, folder):
        super().__init__(folder)
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in PREFERENCES.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        # A profile used before keeps the port file of its last run.
        port_file = os.path.join(self.profile, "WebDriverBiDiServer.json")
        if os.path.exists(port_file):
            os.unlink(port_file)
        env = browser_driver.private_environment(self.folder)
        env.update(MOZ_CRASHREPORTER_DISABLE="1", MOZ_HEADLESS="1")
        try:
            self.start(["--headless", "--no-remote", "--profile", self.profile,
                        "--remote-debugging-port=0", "about:blank"], env)
            self._connect(port_file)
        except BaseException:
            self.close()
            raise

    def _connect(self, port_file, limit=20.0):
        def port():
            self.ended_early()
            try:
                with open(port_file) as f:
                    return json.load(f).get("ws_port")
            except (OSError, ValueError):
                return None  # not written yet, or written in part

        found = wait_until(port, limit, lambda _: BrowserError(
            f"firefox did not open its WebDriver BiDi port within {limit:.0f} s; its output is "
            f"in {self.log_path}"), pause=0.05)
        self.connect(f"ws://127.0.0.1:{found}/session")
        self.call("session.new", capabilities={})
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.call("session.subscribe", events=["log.entryAdded"])

    def error_in(self, message):
        if message.get("type") != "error":
            return None
        return f"{message.get('error')}: {message.get('message')}"

    def keep_event(self, message):
        if message.get("method") != "log.entryAdded":
            return
        entry = message["params"]
        if entry.get("type") == "javascript":
            self.keep_console_line("uncaught", str(entry.get("text", "?")).splitlines()[0])
            return
        method = entry.get("method", "log")
        args = entry.get("args")
        text = (" ".join(str(remote_value(a)) for a in args) if args is not None
                else entry.get("text", ""))
        self.keep_console_line({"warn": "warning"}.get(method, method), text)

    def evaluate(self, expression):
        result = self.call("script.evaluate", expression=expression,
                           target={"context": self.context}, awaitPromise=True,
                           resultOwnership="none", serializationOptions={"maxObjectDepth": 20})
        if result.get("type") == "exception":
            text = result["exceptionDetails"].get("text", "?")
            raise BrowserError(f"the page threw evaluating {expression!r}: "
                               f"{str(text).splitlines()[0]}")
        return remote_value(result["result"])

    def navigate(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="interactive")

    def add_init_script(self, source):
        self.call("script.addPreloadScript", functionDeclaration=f"() => {{\n{source}\n}}")

    def set_viewport(self, width, height, ratio, mobile, touch):
        # Firefox on a desktop has no mobile layout (the page's viewport meta is a phone's): at a
        # phone's width it lays the page out at that width, unzoomed, as the meta asks. Touch is
        # on in the profile.
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height}, devicePixelRatio=ratio)
        return width, height, ratio

    def screenshot(self, left, top, width, height):
        # Firefox cuts a clip's size in device pixels down to a whole number, and rounds its
        # corner its own way where that falls between device pixels: a clip of whole CSS pixels
        # around the rectangle is taken, its corner where a CSS pixel starts on a device pixel
        # too, and the rectangle cut from it.
        ratio, view_width, view_height = self.evaluate(
            "[devicePixelRatio, innerWidth, innerHeight]")

        def on_device_pixel(v):
            start = math.floor(v)
            for back in range(8):
                if start - back >= 0 and abs((start - back) * ratio -
                                             round((start - back) * ratio)) < 1e-6:
                    return start - back
            return start

        x0, y0 = on_device_pixel(left), on_device_pixel(top)
        x1 = min(math.ceil(left + width) + 1, view_width)
        y1 = min(math.ceil(top + height) + 1, view_height)
        shot = self.call("browsingContext.captureScreenshot", context=self.context,
                         origin="viewport", clip={"type": "box", "x": x0, "y": y0,
                                                  "width": x1 - x0, "height": y1 - y0})
        whole = png_pixels.decode(base64.b64decode(shot["data"]), "the screenshot")
        return png_pixels.cropped(whole, round((left - x0) * ratio), round((top - y0) * ratio),
                                  round(width * ratio), round(height * ratio))

    def perform(self, actions):
        if actions:
            self.call("input.performActions", context=self.context, actions=actions)

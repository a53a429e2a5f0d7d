# What the browsers driven over a WebSocket share (Chromium through DevTools, Firefox through
# WebDriver BiDi): starting the browser on a profile of the test's, and one command at a time
# with the events that arrive meanwhile.
import json
import os
import shutil

import browser_driver
from browser_driver import BrowserError

try:
    import websocket
except ImportError:
    websocket = None


class SocketBrowser(browser_driver.Browser):
    """A browser whose program (in the Debian package of that name) runs headless with its
    profile, caches and temporary files in folder; its output goes to LOG_NAME there."""

    program = package = log_name = ""

    def __init__(self, folder):
        super().__init__(folder)
        self.path = shutil.which(self.program)
        if self.path is None:
            raise BrowserError(f"{self.program} is missing; install the Debian package "
                               f"{self.package}")
        if websocket is None:
            raise BrowserError("the Python module websocket is missing; install the Debian "
                               "package python3-websocket")
        self.profile = os.path.join(self.folder, "profile")
        os.makedirs(self.profile, exist_ok=True)
        self.log_path = os.path.join(self.folder, self.log_name)
        self.process = None
        self._socket = None
        self._next_id = 0

    def start(self, args, env):
        """Starts the browser with args, in a process group of its own that ends with this
        process."""
        self.process, self._log = browser_driver.start_logged([self.path] + args,
                                                              self.log_path, env=env)

    def ended_early(self):
        """BrowserError where the browser has already ended."""
        if self.process.poll() is not None:
            raise BrowserError(f"{self.program} ended with status {self.process.returncode} "
                               f"before it listened; its output is in {self.log_path}")

    def connect(self, url):
        self._socket = websocket.create_connection(url, timeout=30, suppress_origin=True)

    def keep_event(self, message):
        """Takes in a message that is not an answer (what the page said on its console)."""

    def error_in(self, message):
        """The error an answer reports, else None."""
        raise NotImplementedError

    def send(self, method, params):
        """Sends a command; its answer is the message with the id returned."""
        self._next_id += 1
        self._socket.send(json.dumps({"id": self._next_id, "method": method, "params": params}))
        return self._next_id

    def receive(self, what):
        """The next message, BrowserError naming what was waited for if none comes."""
        try:
            return json.loads(self._socket.recv())
        except websocket.WebSocketTimeoutException:
            raise BrowserError(f"{self.program} did not answer {what} within 30 s") from None
        except (websocket.WebSocketException, OSError) as e:
            raise BrowserError(f"the connection to {self.program} broke during {what}: {e}; "
                               f"its output is in {self.log_path}") from None

    def call(self, method, **params):
        """The result of one command; the console's messages that arrive meanwhile are kept in
        events."""
        ident = self.send(method, params)
        while True:
            message = self.receive(method)
            if message.get("id") == ident:
                error = self.error_in(message)
                if error is not None:
                    raise BrowserError(f"{method}: {error}")
                return message.get("result", {})
            self.keep_event(message)

    def processes(self):
        return browser_driver.process_tree(self.process.pid)

    def close(self):
        if self._socket is not None:
            try:
                self._socket.close()
            except Exception:
                pass
            self._socket = None
        if self.process is not None:
            # The browser's other processes may outlive its own by a moment.
            browser_driver.end_logged(self.process, self._log)
            self.process = None

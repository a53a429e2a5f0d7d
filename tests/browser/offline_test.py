#!/usr/bin/python3
# The page installed and offline in headless Chromium: its manifest, its service worker, and what
# happens when its server stops or serves another build. One case a run, named on the command line.
# Usage: offline_test.py CASE PAGE_DIR OTHER_PAGE_DIR WORK_DIR OUT_DIR PAGE.png OTHER.png
#   PAGE_DIR is the page (PAGE.png its first picture), OTHER_PAGE_DIR a page built otherwise
#   (OTHER.png its first picture), standing for the next version; WORK_DIR holds the browser's
#   profile, caches and temporary files and the folder served (emptied first); a picture that
#   differs is kept in OUT_DIR with a diff beside it.
import functools
import hashlib
import http.server
import os
import shutil
import socket
import sys
import threading
import time

# Nothing compiled is written beside the sources.
sys.dont_write_bytecode = True

import devtools_browser  # noqa: E402
import png_pixels  # noqa: E402
from devtools_browser import Failure  # noqa: E402


# The page is served from a folder below the server's root, as a host may put it, which is also
# the worker's scope; outside.html, beside it and out of that scope, is where the browser goes
# between visits, so that no page of the old version stays open.
GAME = "game/"
OUTSIDE = "outside.html"

# Where the page's worker stands, from a page of the same origin.
REGISTRATION = """navigator.serviceWorker.getRegistration('/%s').then(r => r ? {
  active: r.active && r.active.state, waiting: !!r.waiting, installing: !!r.installing} : null)
""" % GAME

# What becomes of a check for a new version, from the page: "unchanged" (the worker's bytes are
# the same, so no new version), "installed" (a new version waits for the old one's pages to
# close) or "redundant" (its install failed: the old version stays).
UPDATE = """navigator.serviceWorker.getRegistration().then(r => new Promise(done => {
  const watch = w => {
    const settled = () => ['installed', 'activated', 'redundant'].includes(w.state);
    if (settled()) done(w.state === 'redundant' ? 'redundant' : 'installed');
    else w.addEventListener('statechange', () => settled() &&
                            done(w.state === 'redundant' ? 'redundant' : 'installed'));
  };
  r.update().then(() => r.installing ? watch(r.installing) :
                        done(r.waiting ? 'installed' : 'unchanged'),
                  e => done('the check failed: ' + e));
}))
"""

# The SHA-256 of each file the page's worker answers with, fetched as the page fetches them.
SERVED_HASHES = """Promise.all(%s.map(name => fetch(name).then(r => r.arrayBuffer())
  .then(b => crypto.subtle.digest('SHA-256', b))
  .then(d => [name, Array.from(new Uint8Array(d), x => x.toString(16).padStart(2, '0')).join('')])))
"""

# The files the page loads, whose versions must never mix.
LOADED = ["index.html", "quarnix.js", "quarnix.wasm", "quarnix.data"]


def file_hashes(folder):
    hashes = {}
    for name in LOADED:
        with open(os.path.join(folder, name), "rb") as f:
            hashes[name] = hashlib.sha256(f.read()).hexdigest()
    return hashes


# The exit status that tells CTest a case could not run here.
SKIPPED = 77


class PlainHttpServer:
    """The folder's files at address, a free port, from a thread of this process: an address
    that is not the loopback's, which browsers take for an insecure origin."""

    def __init__(self, folder, address):
        handler = functools.partial(devtools_browser._QuietHandler, directory=folder)
        self._server = http.server.ThreadingHTTPServer((address, 0), handler)
        self._server.daemon_threads = True
        self.url = f"http://{address}:{self._server.server_address[1]}/"
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()


def outward_address():
    """This machine's address on its way out (no packet is sent), or None with the loopback
    alone."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        try:
            s.connect(("203.0.113.1", 9))  # a documentation address: the route alone
            address = s.getsockname()[0]
        except OSError:
            return None
    return None if address.startswith("127.") else address


class OfflineTest:
    def __init__(self, page, other, work, out, golden, other_golden, address=None):
        self.page, self.other, self.work, self.out = page, other, work, out
        self.golden, self.other_golden = png_pixels.read(golden), png_pixels.read(other_golden)
        self.root = os.path.join(work, "served")
        os.makedirs(self.root)
        with open(os.path.join(self.root, OUTSIDE), "w") as f:
            f.write("<!DOCTYPE html><title>outside</title>\n")
        self.versions = 0
        self.serve(page)
        self.server = (PlainHttpServer(self.root, address) if address else
                       devtools_browser.StaticServer(self.root))
        try:
            self.browser = devtools_browser.Chromium(os.path.join(work, "browser"))
        except BaseException:
            self.server.close()
            raise
        self.browser.call("Emulation.setFocusEmulationEnabled", enabled=True)
        self.game_url = self.server.url + GAME

    def close(self):
        try:
            self.browser.close()
        finally:
            self.server.close()

    def serve(self, folder):
        """Puts a copy of folder at the server's game/ at once, as a host's switch of versions
        would. The server answers a browser's revalidation by the files' times (304 unless
        newer), so each copy's files are dated 10 s after the last's."""
        self.versions += 1
        copy = os.path.join(self.work, f"version_{self.versions}")
        shutil.copytree(folder, copy, copy_function=shutil.copy)
        stamp = time.time() + 10 * self.versions
        for name in os.listdir(copy):
            os.utime(os.path.join(copy, name), (stamp, stamp))
        link = os.path.join(self.root, "next")
        os.symlink(copy, link)
        os.replace(link, os.path.join(self.root, GAME.rstrip("/")))

    def first_visit(self):
        """Opens the page and waits until its worker has kept its files and controls it."""
        self.browser.open_game(self.game_url)
        self.browser.wait_for("navigator.serviceWorker.controller && "
                              "navigator.serviceWorker.controller.state === 'activated'", 20,
                              "the service worker controlling the page")

    def later_visit(self):
        """Leaves the page for one outside its folder until its worker has settled (a version
        installed and waiting takes over once no page of the old one is open), then opens it
        again, expecting the first frame."""
        self.browser.navigate(self.server.url + OUTSIDE)
        self.browser.wait_for("location.pathname === '/%s' && document.readyState === 'complete'"
                              % OUTSIDE, 10, "the page outside the game's folder")
        self.browser.wait_for(f"{REGISTRATION}.then(r => r && r.active === 'activated' && "
                              f"!r.waiting && !r.installing)", 20,
                              "the page's service worker settled")
        start = len(self.browser.events)
        self.browser.open_game(self.game_url)
        return start

    def reload_for_new_version(self, outcome):
        """Opens the page again, which makes its worker look for a new version: the look ends
        in outcome (UPDATE's)."""
        self.browser.open_game(self.game_url)
        got = self.browser.evaluate(UPDATE)
        if got != outcome:
            raise Failure(f"the check for a new version ended {got!r}, expected {outcome!r}")

    def expect_later_visit(self, folder, golden, what):
        """A later visit (later_visit) shows folder's version, whole, golden its picture, with
        no error on the console."""
        start = self.later_visit()
        self.expect_picture(golden, "the later visit")
        self.expect_served(folder, "the later visit")
        errors = self.console_errors(start)
        if errors:
            raise Failure(f"{what} the page's console has errors: {errors}")

    def expect_picture(self, want, what):
        got = self.browser.canvas_picture()
        why = png_pixels.difference(got, want)
        if why:
            os.makedirs(self.out, exist_ok=True)
            path = os.path.join(self.out, f"offline_{what.replace(' ', '_')}.png")
            png_pixels.write(path, got)
            raise Failure(f"{what}: {why}; picture kept as {path}")
        status = self.browser.status()
        if status:
            raise Failure(f"{what}: the page says {status!r}")

    def expect_served(self, folder, what):
        """Every file the page loads, as its worker now answers, is folder's."""
        got = dict(self.browser.evaluate(SERVED_HASHES % LOADED))
        want = file_hashes(folder)
        wrong = [name for name in LOADED if got.get(name) != want[name]]
        if wrong:
            raise Failure(f"{what}: the page's {', '.join(wrong)} are not those of {folder}")

    def console_errors(self, start, kinds=("error",)):
        return self.browser.page_errors(start, kinds)


def case_installable(t, metrics):
    """Chromium finds nothing missing for installing the page, at a desktop's or a phone's
    metrics."""
    if metrics:
        width, height, ratio = metrics
        t.browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                       deviceScaleFactor=ratio, mobile=True)
    t.first_visit()
    errors = t.browser.call("Page.getInstallabilityErrors").get("installabilityErrors")
    if errors != []:
        raise Failure(f"Chromium would not install the page: {errors}")
    manifest = t.browser.call("Page.getAppManifest")
    if manifest.get("errors"):
        raise Failure(f"the manifest has errors: {manifest['errors']}")
    # Its addresses are the folder the page is in, whatever the host's path to it.
    got = manifest.get("manifest", {})
    want = {"name": "Quarnix", "display": "kFullscreen", "startUrl": t.game_url,
            "scope": t.game_url, "backgroundColor": "rgba(0,0,0,1)",
            "themeColor": "rgba(0,0,0,1)"}
    wrong = {k: got.get(k) for k, v in want.items() if got.get(k) != v}
    if wrong:
        raise Failure(f"the manifest as Chromium reads it has {wrong}, expected "
                      f"{ {k: want[k] for k in wrong} }")
    sizes = sorted(icon.get("sizes") for icon in got.get("icons", []))
    if sizes != ["192x192", "512x512"]:
        raise Failure(f"the manifest's icons are {sizes}, expected 192x192 and 512x512")


# The middle of the Start button, in the designed picture's pixels.
START_BUTTON = (348, 300)


def case_offline(t, _):
    """Once visited, the page opens with its first picture after its server has stopped, and a
    click at Start starts a game."""
    t.first_visit()
    t.server.close()
    start = len(t.browser.events)
    t.browser.open_game(t.game_url)
    t.expect_picture(t.golden, "the page with its server stopped")
    left, top, _, _ = t.browser.canvas_box()
    t.browser.click(left + START_BUTTON[0] + 0.5, top + START_BUTTON[1] + 0.5)
    t.browser.wait_for("(() => { const c = document.getElementById('canvas').getContext('2d')"
                       ".getImageData(%d, %d, 1, 1).data; return c[0] + c[1] + c[2] === 0 })()"
                       % START_BUTTON, 5, "the Start button gone after a click on it")
    errors = t.console_errors(start)
    if errors:
        raise Failure(f"offline, the page's console has errors: {errors}")


def case_plain_http(t, _):
    """Served over plain HTTP from an address that is not the loopback's, the page plays as
    ever, without a worker, and says nothing about it: no line in #status, nothing on the
    console."""
    start = len(t.browser.events)
    t.browser.open_game(t.game_url)
    if t.browser.evaluate("window.isSecureContext") is not False:
        raise Failure(f"{t.game_url} is a secure origin to the browser: no plain-HTTP case")
    t.expect_picture(t.golden, "the page over plain HTTP")
    time.sleep(1)  # past the page's look for its first frame, after which it would register
    t.expect_picture(t.golden, "the page over plain HTTP a second on")
    said = t.console_errors(start, ("error", "warning"))
    if said:
        raise Failure(f"over plain HTTP the page's console says {said}")


def case_upgrade(t, _):
    """A page served at the same place by another build: the open page and a reload keep the
    old version whole; a later visit is the new one, whole, with no error."""
    t.first_visit()
    t.serve(t.other)
    # The reload finds the new worker, which installs while the old version plays on.
    t.reload_for_new_version("installed")
    t.expect_picture(t.golden, "the reload while the new version installs")
    t.expect_served(t.page, "the reload while the new version installs")
    t.expect_later_visit(t.other, t.other_golden, "after the upgrade")


def half_upload(t, case):
    """A new version whose files are not all there yet never becomes the one the page uses: a
    check for a new version finds none or fails, and a later visit shows the old one, whole."""
    broken, outcome = case
    t.first_visit()
    folder = os.path.join(t.work, "half_uploaded")
    broken(t, folder)
    t.serve(folder)
    t.reload_for_new_version(outcome)
    t.expect_later_visit(t.page, t.golden, "with a half-uploaded version")


def truncated_wasm(t, folder):
    # The new build's files, its worker among them, with the .wasm cut short.
    shutil.copytree(t.other, folder)
    path = os.path.join(folder, "quarnix.wasm")
    os.truncate(path, os.path.getsize(path) // 2)


def new_wasm_alone(t, folder):
    # The old build with the new .wasm only: the old worker's bytes, so the old version stays.
    shutil.copytree(t.page, folder)
    shutil.copy(os.path.join(t.other, "quarnix.wasm"), folder)


def new_js_without_worker(t, folder):
    # The new build's files but for its worker, which is uploaded last.
    shutil.copytree(t.other, folder)
    shutil.copy(os.path.join(t.page, "service_worker.js"), folder)


CASES = {
    "installable": (case_installable, None),
    "installable_phone": (case_installable, (390, 844, 3)),
    "offline": (case_offline, None),
    "plain_http": (case_plain_http, None),
    "upgrade": (case_upgrade, None),
    "half_upload_truncated": (half_upload, (truncated_wasm, "redundant")),
    "half_upload_wasm_alone": (half_upload, (new_wasm_alone, "unchanged")),
    "half_upload_no_worker": (half_upload, (new_js_without_worker, "unchanged")),
}


def main(argv):
    if len(argv) != 8 or argv[1] not in CASES:
        print(f"usage: offline_test.py {'|'.join(CASES)} PAGE_DIR OTHER_PAGE_DIR WORK_DIR "
              f"OUT_DIR PAGE.png OTHER.png", file=sys.stderr)
        return 2
    devtools_browser.end_on_signals()
    case, page, other, work, out, golden, other_golden = argv[1:8]
    for folder in (page, other):
        if not os.path.isfile(os.path.join(folder, "service_worker.js")):
            print(f"{devtools_browser.PROGRAM}: there is no page with its service worker in "
                  f"{folder}; build it first", file=sys.stderr)
            return 1
    run, argument = CASES[case]
    address = None
    if run is case_plain_http:
        address = outward_address()
        if address is None:
            print(f"{case}: this machine has no address but the loopback's, which browsers "
                  f"take for a secure origin; skipped", file=sys.stderr)
            return SKIPPED
    made = []

    def body():
        made.append(OfflineTest(os.path.abspath(page), os.path.abspath(other),
                                devtools_browser.fresh_folder(os.path.abspath(work)),
                                os.path.abspath(out), golden, other_golden, address))
        run(made[0], argument)

    try:
        return devtools_browser.run_test(case, body, lambda: getattr(made[0], "browser", None) if made else None)
    finally:
        if made:
            made[0].close()


if __name__ == "__main__":
    sys.exit(main(sys.argv))

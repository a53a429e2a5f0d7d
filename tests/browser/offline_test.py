#!/usr/bin/python3
# The page installed and offline, and from one version to the next, in a browser
# (QUARNIX_BROWSER: chromium, firefox or webkit): its manifest, its service worker, and what
# happens when its server stops, serves another build or serves two builds at once. One case a
# run, named on the command line.
# Usage: offline_test.py CASE PAGE_DIR OTHER_PAGE_DIR HISCORE_PAGE_DIR WORK_DIR OUT_DIR PAGE.png
#                        OTHER.png
#   PAGE_DIR is the page (PAGE.png its first picture), OTHER_PAGE_DIR a page built otherwise
#   (OTHER.png its first picture) and HISCORE_PAGE_DIR one that starts on the Start screen with
#   a hi-score, standing for next versions; WORK_DIR holds the browser's profile, caches and
#   temporary files and the folder served (emptied first); a picture that differs is kept in
#   OUT_DIR.
import hashlib
import os
import re
import shutil
import socket
import sys
import time

# Nothing compiled is written beside the sources.
sys.dont_write_bytecode = True

import browser_driver  # noqa: E402
import png_pixels  # noqa: E402
from browser_driver import Failure, Unsupported  # noqa: E402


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

# The SHA-256 and the type of each file as the page's worker answers for it, fetched from the
# page: [address, hash, type].
SERVED = """Promise.all(%s.map(address => fetch(address).then(r => r.arrayBuffer()
  .then(b => crypto.subtle.digest('SHA-256', b)).then(d => [address,
    Array.from(new Uint8Array(d), x => x.toString(16).padStart(2, '0')).join(''),
    r.headers.get('content-type')]))))
"""

# The files the page loads, whose versions must never mix, and the program's among them, which
# the page asks for with the stamp of their contents (page_files.cmake).
LOADED = ["index.html", "quarnix.js", "quarnix.wasm", "quarnix.data"]
PROGRAM = LOADED[1:]
# The type each of the page's files is kept with, by its name.
TYPES = {"index.html": "text/html; charset=utf-8", "quarnix.js": "text/javascript",
         "quarnix.wasm": "application/wasm", "quarnix.data": "application/octet-stream",
         "quarnix.png": "image/png", "manifest.webmanifest": "application/manifest+json"}

# A page shown again, as when a phone brings the installed page back or a tab is chosen: the
# drivers cannot hide a page and show it, so the event the browser sends then is sent.
SHOWN_AGAIN = ("document.dispatchEvent(new Event('visibilitychange')), "
               "document.visibilityState")

# The console line of a page that leaves a new version for later.
DEFERRED = "quarnix: a new version is ready"


def address(folder, name):
    """The address the page of folder asks for name at."""
    if name not in PROGRAM:
        return name
    with open(os.path.join(folder, name), "rb") as f:
        return f"{name}?v={hashlib.sha256(f.read()).hexdigest()[:16]}"


class OfflineTest:
    def __init__(self, page, other, hiscore, work, out, golden, other_golden, address=None):
        self.page, self.other, self.hiscore = page, other, hiscore
        self.work, self.out = work, out
        self.golden, self.other_golden = png_pixels.read(golden), png_pixels.read(other_golden)
        self.root = os.path.join(work, "served")
        os.makedirs(self.root)
        with open(os.path.join(self.root, OUTSIDE), "w") as f:
            f.write("<!DOCTYPE html><title>outside</title>\n")
        self.versions = 0
        self.serve(page)
        self.server = browser_driver.StaticServer(self.root, address or "127.0.0.1")
        try:
            self.browser = browser_driver.make_browser(os.path.join(work, "browser"))
            self.browser.serve_through(self.server)
        except BaseException:
            self.server.close()
            raise
        self.browser.keep_focus()
        self.browser.set_device_pixel_ratio(1)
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
        self.expect_picture(golden, f"{what}: the later visit")
        self.expect_served(folder, f"{what}: the later visit")
        self.expect_no_errors(start, what)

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

    def served(self, folder):
        """[address, hash, type] of each file the page loads, as its worker now answers for
        the addresses that folder's page asks for."""
        return self.browser.evaluate(SERVED % [address(folder, name) for name in LOADED])

    def expect_served(self, folder, what):
        """Every file the page loads, as its worker now answers, is folder's."""
        got = {name: hash_ for name, (_, hash_, _) in zip(LOADED, self.served(folder))}
        want = {name: hashlib.sha256(self.server.served(os.path.join(folder, name))).hexdigest()
                for name in LOADED}
        wrong = [name for name in LOADED if got[name] != want[name]]
        if wrong:
            raise Failure(f"{what}: the page's {', '.join(wrong)} are not those of {folder}")

    def expect_no_errors(self, start, what, kinds=("error",)):
        errors = self.browser.page_errors(start, kinds)
        if errors:
            raise Failure(f"{what}: the page's console has {errors}")

    def wait_for_line(self, start, text, what, limit=20):
        """The first console line from the start'th on that holds text."""
        return browser_driver.wait_until(
            lambda: next((line for line in self.browser.console_lines(start) if text in line),
                         None), limit,
            lambda _: Failure(f"{what}: no console line with {text!r} within {limit} s; the "
                              f"console said {self.browser.console_lines(start)}"))

    def click_start(self):
        left, top, _, _ = self.browser.canvas_box()
        self.browser.click(left + START_BUTTON[0] + 0.5, top + START_BUTTON[1] + 0.5)
        self.browser.wait_for("(() => { const c = document.getElementById('canvas')"
                              ".getContext('2d').getImageData(%d, %d, 1, 1).data; "
                              "return c[0] + c[1] + c[2] === 0 })()" % START_BUTTON, 5,
                              "the Start button gone after a click on it")


def case_installable(t, metrics):
    """Chromium finds nothing missing for installing the page, at a desktop's or a phone's
    metrics."""
    if t.browser.name != "chromium":
        raise Unsupported("only Chromium's DevTools say whether a page can be installed")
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
    click at Start starts a game. The host sent the program's files as plain text: the worker
    keeps each with the type its name gives it, and the offline start says nothing on the
    console."""
    for name in ("quarnix.js", "quarnix.wasm", "quarnix.data", "manifest.webmanifest"):
        t.server.content_types[name] = "text/plain"
    t.first_visit()
    t.server.close()
    start = len(t.browser.events)
    t.browser.open_game(t.game_url)
    t.expect_picture(t.golden, "the page with its server stopped")
    t.click_start()
    t.expect_no_errors(start, "offline", ("error", "warning"))
    kept = [address(t.page, name) for name in TYPES]
    types = dict(zip(TYPES, (kind for _, _, kind in t.browser.evaluate(SERVED % kept))))
    if types != TYPES:
        raise Failure(f"offline, the worker answers with the types {types}, expected {TYPES}")


def case_first_install(t, _):
    """The worker's first install takes the program's files from the browser's HTTP cache, where
    the page's own start left them: the host sends each once on a first visit."""
    # Whether the browser keeps an HTTP cache at all here: a file the page fetches twice comes
    # from the host once, the second answer a 304 at most.
    t.browser.navigate(t.server.url + OUTSIDE)
    t.browser.evaluate(f"fetch('/{OUTSIDE}').then(r => r.text()).then(() => fetch('/{OUTSIDE}'))"
                       f".then(r => r.text()).then(() => true)")
    if t.server.bodies_sent(OUTSIDE) != 1:
        raise Unsupported(f"{t.browser.title} keeps no HTTP cache under its driver: a file "
                          f"fetched twice came from the host {t.server.bodies_sent(OUTSIDE)} "
                          f"times")
    t.first_visit()
    sent = {name: t.server.bodies_sent(GAME + name) for name in PROGRAM}
    if any(count != 1 for count in sent.values()):
        raise Failure(f"the first visit and the worker's install had the host send the "
                      f"program's files {sent} times: the install did not take them from the "
                      f"browser's cache")
    print(f"the host sent each of the program's files once: {sent}")


def case_plain_http(t, _):
    """Served over plain HTTP from an address that is not the loopback's, the page plays as
    ever, without a worker (and checks its files with its own SHA-256, the browser's being for
    secure origins only), and says nothing about it: no line in #status, nothing on the
    console."""
    start = len(t.browser.events)
    t.browser.open_game(t.game_url)
    if t.browser.evaluate("window.isSecureContext") is not False:
        raise Failure(f"{t.game_url} is a secure origin to the browser: no plain-HTTP case")
    t.expect_picture(t.golden, "the page over plain HTTP")
    # A second of the page's own ticks past its first frame, after which it would register.
    ticks = t.browser.evaluate("Module._quarnix_ticks()")
    t.browser.wait_for(f"Module._quarnix_ticks() >= {ticks + 64}", 10,
                       "64 ticks over plain HTTP")
    t.expect_picture(t.golden, "the page over plain HTTP a second on")
    t.expect_no_errors(start, "over plain HTTP", ("error", "warning"))


def show_again(t):
    """The page shown again, marked so that a reload of it shows."""
    t.browser.evaluate("window.quarnixOpened = true")
    if t.browser.evaluate(SHOWN_AGAIN) != "visible":
        raise Failure("the page is not visible to be shown again")


def expect_new_version_waits(t, what, folder):
    """Shown again, the page says that the new version waits; it goes on as folder's, whole,
    without a reload, the new version's worker waiting."""
    mark = len(t.browser.events)
    show_again(t)
    t.wait_for_line(mark, DEFERRED, f"the page shown again {what}")
    if not t.browser.evaluate("window.quarnixOpened === true"):
        raise Failure(f"the page shown again {what} reloaded")
    if not t.browser.evaluate(f"{REGISTRATION}.then(r => r.waiting)"):
        raise Failure(f"{what}, no new version waits though the page said so")
    t.expect_served(folder, f"the page shown again {what}")


def case_upgrade(t, _):
    """A page left open while its host takes one version after another. Shown again on a Start
    screen with no hi-score, it takes the new version at once: its worker takes over and it
    reloads itself. Shown again where a reload would lose something (a Start screen with a
    hi-score, a game in play) it says that the new version waits and goes on as it is, whole;
    the next opening is the new version, whole. No console errors."""
    t.first_visit()
    start = len(t.browser.events)
    t.serve(t.hiscore)
    show_again(t)
    t.browser.wait_for("!window.quarnixOpened && typeof window.quarnixFirstFrame === 'number' "
                       "&& performance.getEntriesByType('navigation')[0].type === 'reload'", 20,
                       "the page reloaded by itself into the new version")
    t.browser.wait_for("navigator.serviceWorker.controller && "
                       "navigator.serviceWorker.controller.state === 'activated'", 20,
                       "the new version's worker controlling the page")
    t.expect_served(t.hiscore, "the page shown again on a Start screen with no hi-score")
    t.expect_no_errors(start, "after the page took the new version")
    t.serve(t.other)
    expect_new_version_waits(t, "on a Start screen with a hi-score", t.hiscore)
    t.expect_later_visit(t.other, t.other_golden, "the next opening after a hi-score")
    t.serve(t.page)
    expect_new_version_waits(t, "in a game", t.other)
    t.expect_later_visit(t.page, t.golden, "the next opening after a game")


def half_upload(t, case):
    """A new version whose files are not all there yet never becomes the one the page uses: a
    check for a new version finds none or fails, saying on the console which file and what
    was wrong, and a later visit shows the old one, whole."""
    broken, outcome, line = case
    t.first_visit()
    folder = os.path.join(t.work, "half_uploaded")
    broken(t, folder)
    t.serve(folder)
    start = len(t.browser.events)
    t.reload_for_new_version(outcome)
    if line:
        said = t.wait_for_line(start, "quarnix: the host's new version of the page was not "
                                      "installed", "the failed install")
        if line not in said or "\n" in said:
            raise Failure(f"the failed install's line {said!r} does not say {line!r}")
        print(f"the failed install: {said}")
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


def case_mixed_host(t, _):
    """A host that serves two builds at once, with no worker of the page's yet: its page with
    another build's .wasm shows one line naming quarnix.wasm and does not start; a cache between
    that answers once with the other build's .wasm at the new address is gone past (the page
    asks the host itself again), and the page plays its own build, whole."""
    with open(os.path.join(t.other, "quarnix.wasm"), "rb") as f:
        other_wasm = f.read()
    wasm = GAME + "quarnix.wasm"
    # No worker, whose install would ask for the file once more.
    t.server.faults[GAME + "service_worker.js"] = browser_driver.Fault(status=404)
    t.server.faults[wasm] = browser_driver.Fault(body=other_wasm)
    t.browser.navigate(t.game_url)
    line = t.browser.wait_for("document.getElementById('status').textContent", 10,
                              "a line in #status")
    # Another build's file of another size than this one's: shorter, it may as well be this
    # one's cut short, and the line says both.
    want = (r"quarnix: the game's quarnix\.wasm (on the host is not the one this page was built "
            r"with|is cut short \(\d+ of \d+ bytes\), as a partial upload or a cache of another "
            r"version leaves it)")
    if not re.match(want, line) or "\n" in line:
        raise Failure(f"with another build's quarnix.wasm the page says {line!r}, expected a "
                      f"line matching {want!r}")
    if t.browser.evaluate(browser_driver.STARTED):
        raise Failure("the game started with another build's quarnix.wasm")
    asked = t.server.bodies_sent(wasm)
    t.server.faults[wasm] = browser_driver.Fault(body=other_wasm, times=1)
    start = len(t.browser.events)
    t.browser.open_game(t.game_url)
    t.expect_picture(t.golden, "the page past a cache of another build's quarnix.wasm")
    t.expect_no_errors(start, "past a cache of another build's quarnix.wasm")
    if t.server.bodies_sent(wasm) - asked != 2:
        raise Failure(f"the page asked for quarnix.wasm {t.server.bodies_sent(wasm) - asked} "
                      f"times, expected twice (the cache's answer, then the host's)")


CASES = {
    "installable": (case_installable, None),
    "installable_phone": (case_installable, (390, 844, 3)),
    "offline": (case_offline, None),
    "first_install": (case_first_install, None),
    "plain_http": (case_plain_http, None),
    "upgrade": (case_upgrade, None),
    "mixed_host": (case_mixed_host, None),
    "half_upload_truncated": (half_upload, (truncated_wasm, "redundant",
                                            "quarnix.wasm: it is not this version's")),
    "half_upload_wasm_alone": (half_upload, (new_wasm_alone, "unchanged", None)),
    "half_upload_no_worker": (half_upload, (new_js_without_worker, "unchanged", None)),
}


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


def main(argv):
    if len(argv) != 9 or argv[1] not in CASES:
        print(f"usage: offline_test.py {'|'.join(CASES)} PAGE_DIR OTHER_PAGE_DIR "
              f"HISCORE_PAGE_DIR WORK_DIR OUT_DIR PAGE.png OTHER.png", file=sys.stderr)
        return 2
    browser_driver.end_on_signals()
    case, page, other, hiscore, work, out, golden, other_golden = argv[1:9]
    for folder in (page, other, hiscore):
        if not os.path.isfile(os.path.join(folder, "service_worker.js")):
            print(f"{browser_driver.PROGRAM}: there is no page with its service worker in "
                  f"{folder}; build it first", file=sys.stderr)
            return 1
    run, argument = CASES[case]
    address = None
    if run is case_plain_http:
        address = outward_address()
        if address is None:
            print(f"{case}: this machine has no address but the loopback's, which browsers "
                  f"take for a secure origin; skipped", file=sys.stderr)
            return browser_driver.SKIPPED
    made = []

    def body():
        made.append(OfflineTest(*(os.path.abspath(f) for f in (page, other, hiscore)),
                                browser_driver.fresh_folder(os.path.abspath(work)),
                                os.path.abspath(out), golden, other_golden, address))
        run(made[0], argument)

    try:
        return browser_driver.run_test(case, body, lambda: getattr(made[0], "browser", None)
                                       if made else None)
    finally:
        if made:
            made[0].close()


if __name__ == "__main__":
    sys.exit(main(sys.argv))

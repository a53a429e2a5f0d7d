#!/usr/bin/python3
# The aiming bot plays the long-play page in real time, through the page's own loop and
# presenter, with the running game's checks after every handler: up to level 85, or with
# QUARNIX_LONG=1 from the first level on to the score limit, held.
# Usage: long_play_test.py PAGE_DIR WORK_DIR
#   PAGE_DIR: the long-play page (long_play_page/); WORK_DIR holds the browser's profile, caches
#   and temporary files (emptied first).
# Environment: QUARNIX_PLAY_LEVEL=N starts the game at level N (the levels before it scored), 0
# at the first screen, where the bot presses Start.
import os
import sys
import time

# Nothing compiled is written beside the sources.
sys.dont_write_bytecode = True

import browser_driver  # noqa: E402
import page_checks  # noqa: E402
from page_checks import Failure, env_number  # noqa: E402

TOP_LEVEL = 85
SCORE_LIMIT = 32767


def run(page, work):
    long_run = page_checks.long_run()
    # In real time the bot takes about 125 s from level 1 to 85 (3,655 hits), 85 s of it from
    # level 40 on: ./test's run starts there, the long run at the first screen's game.
    level = env_number("QUARNIX_PLAY_LEVEL", 0 if long_run else 40)
    hold = 60.0 if long_run else 0.0  # seconds at the score limit
    linger = 10.0                     # seconds of play at level 85
    limit = 3600.0 if long_run else 300.0
    goal = "the score limit, held" if long_run else "level 85"
    print(f"play: from {f'level {level}' if level else 'the first screen'} to {goal}", flush=True)
    with browser_driver.Session(page, os.path.join(work, "browser")) as session:
        browser = session.browser
        page_checks.start(browser, session.server.url + (f"?level={level}" if level else ""))
        started = time.monotonic()
        ticks_before = browser.evaluate("Module._quarnix_ticks()")
        reached = {}           # level: seconds after the start
        top_since = limit_since = None
        report = None
        while True:
            time.sleep(0.25)
            now = time.monotonic() - started
            report, _ = page_checks.look(browser)
            page_checks.expect_no_fault(report, f"level {report.get('level')}")
            top = report["toplevel"]
            if top not in reached:
                reached[top] = now
                if top % 5 == 0 or top == TOP_LEVEL:
                    print(f"play: level {top} at {now:.1f} s, score {report['score']}", flush=True)
            if report["games_over"]:
                raise Failure(f"the bot's game ended at level {report['level']} with a score of "
                              f"{report['score']} after {now:.0f} s, before {goal}: {report}")
            if top == TOP_LEVEL and top_since is None:
                top_since = now
            if limit_since is not None and report["score"] != SCORE_LIMIT:
                raise Failure(f"the score left its limit: {report['score']} after "
                              f"{now - limit_since:.1f} s there")
            if report["score"] == SCORE_LIMIT and limit_since is None:
                limit_since = now
                print(f"play: the score limit at {now:.1f} s", flush=True)
            done = (limit_since is not None and now - limit_since >= hold if long_run
                    else top_since is not None and now - top_since >= linger)
            if done:
                break
            if now > limit:
                raise Failure(f"{goal} not reached in {limit:.0f} s: level {report['level']}, "
                              f"score {report['score']}: {report}")
        seconds = time.monotonic() - started
        ticks = browser.evaluate("Module._quarnix_ticks()") - ticks_before
        print(f"play: {seconds:.1f} s of real time, {ticks} grid ticks ({ticks / seconds:.2f} a "
              f"second), the page saw {report['handlers']} handlers in {report['steps']} passes, "
              f"top level {report['toplevel']}, top score {report['top_score']}, "
              f"{report['contacts']} contacts, {report['limit_steps']} passes at the score "
              f"limit; bot: {report['shots_fired']} shots, {report['dodges']} dodges, "
              f"{report['cornered']} passes cornered")
        page_checks.expect_no_console_errors(browser, f"from level {level}")
        # The bot fires all the time, so a shot's timer runs on nearly every grid tick.
        if ticks < 0.95 * 64 * seconds:
            raise Failure(f"{ticks} grid ticks in {seconds:.1f} s of play: the page did not keep "
                          f"the 64 Hz grid (at least {0.95 * 64 * seconds:.0f})")
        if report["toplevel"] != TOP_LEVEL or report["handlers"] < report["steps"]:
            raise Failure(f"the page saw too little of the play: {report}")


def main(argv):
    return page_checks.main(argv, "long_play_test.py", "play", run)


if __name__ == "__main__":
    sys.exit(main(sys.argv))

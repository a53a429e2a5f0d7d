# The driver's former name, kept for scripts written against it: browser_driver.py is the driver,
# chromium_devtools.py its Chromium.
from browser_driver import *  # noqa: F401,F403
from browser_driver import _QuietHandler  # noqa: F401
from chromium_devtools import Chromium  # noqa: F401

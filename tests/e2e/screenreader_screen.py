# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the count a game window's counter shows, for screenreader_test.sh.

Usage: screenreader_screen.py WINDOW CAPTION
The counter is the first number label after the label CAPTION in the window
titled WINDOW, read through AT-SPI as its text: what a sighted player reads.
"""

import sys

from accessibility_probe import ProbeError, application, counter, text_of, wait_for, window

try:
    app = wait_for("the program on the desktop", application, seconds=20)
    print(text_of(counter(window(app, sys.argv[1]), sys.argv[2])))
except ProbeError as error:
    print("FAIL: %s" % error, file=sys.stderr)
    sys.exit(1)

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays a window manager that does not reparent (xmonad) on a switch of
workspaces: hides a window by unmapping it and marking it iconic a moment
later, and shows it again by marking it normal and mapping it.

    unmap_then_iconic.py hide WINDOW MILLISECONDS
    unmap_then_iconic.py show WINDOW
"""
import sys
import time

from Xlib import X, Xutil, display

server = display.Display()
window = server.create_resource_object("window", int(sys.argv[2], 0))
wm_state = server.intern_atom("WM_STATE")
if sys.argv[1] == "hide":
    window.unmap()
    server.sync()
    time.sleep(int(sys.argv[3]) / 1000)
    window.change_property(wm_state, wm_state, 32, [Xutil.IconicState, X.NONE])
else:
    window.change_property(wm_state, wm_state, 32, [Xutil.NormalState, X.NONE])
    window.map()
server.sync()

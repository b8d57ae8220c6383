// SPDX-License-Identifier: GPL-3.0-or-later
// Without Qt's X11 platform there is no other client to destroy a window and
// no frame to ask for before the first map; CMake builds this file or
// app/platform/lostwindows.cpp and x11frame.cpp.
#include "app/platform.h"

void CloseWindowsTakenAway() {}

bool FrameBeforeFirstMap(QWindow* /*window*/, QMargins& /*frame*/) {
    return false;
}

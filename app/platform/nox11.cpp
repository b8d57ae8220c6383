// SPDX-License-Identifier: GPL-3.0-or-later
// Without Qt's X11 platform there is no other client to take a window away,
// no frame to ask for before the first map and no X server to lose; CMake
// builds this file or app/platform/lostwindows.cpp, x11frame.cpp and
// x11display.cpp.
#include "app/platform.h"
#include "app/platform/internal.h"

void CloseWindowsTakenAway() {}

bool FrameBeforeFirstMap(QWindow* /*window*/, QMargins& /*frame*/) {
    return false;
}

int platform::XServerScreens(const QByteArray& /*display*/) {
    return 0;
}

void platform::OnXServerGone(void (* /*gone*/)()) {}

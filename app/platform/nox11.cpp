// SPDX-License-Identifier: GPL-3.0-or-later
// Without Qt's X11 platform there is no other client to destroy a window, no
// frame to ask for before the first map and no X server to reach; CMake
// builds this file or app/platform/lostwindows.cpp, x11frame.cpp and
// x11server.cpp.
#include "app/platform.h"
#include "app/platform/internal.h"

void CloseWindowsTakenAway() {}

bool FrameBeforeFirstMap(QWindow* /*window*/, QMargins& /*frame*/) {
    return false;
}

// Qt's default platform is another one, with no display to reach.
QStringList platform::DefaultPlatform() {
    return {};
}

QString platform::X11Unreachable() {
    return {};
}

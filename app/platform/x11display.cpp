// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the program when the X server goes; CMake builds this file with Qt's
// X11 platform, app/platform/nox11.cpp without it.
#include "app/platform/internal.h"
#include "app/platform/x11reply.h"

#include <X11/Xlib.h>

namespace {

void (*whenGone)() = nullptr;

int ServerGone(Display* /*display*/) {
    whenGone();
    return 0;
}

} // namespace

void platform::OnXServerGone(void (*gone)()) {
    if (XConnection() == nullptr) {
        return;
    }
    // Qt's connection says so first, as a warning (which the caller watches
    // for); the X library's, which Qt's X11 platform also opens, would then
    // print its own fatal error on the way out.
    whenGone = gone;
    XSetIOErrorHandler(ServerGone);
}

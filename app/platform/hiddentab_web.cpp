// SPDX-License-Identifier: GPL-3.0-or-later
// A player who switches to another tab expects the game to wait: while the
// page is hidden every timer is held, and a fire burning as the tab was
// hidden has its whole time again as it shows (the browser would otherwise
// run the clock at a second a tick or less, and lose the game). Web-only,
// built into the program itself, as app/platform/access_web.cpp is.
#include "controls/timer.h"

#include <QCoreApplication>

#include <emscripten/html5.h>

namespace {

EM_BOOL VisibilityChanged(int /*eventType*/, const EmscriptenVisibilityChangeEvent* event,
                          void* /*userData*/) {
    Timer::holdAll(event->hidden != 0);
    return EM_FALSE;
}

void StartHoldingWhileHidden() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartHoldingWhileHidden)

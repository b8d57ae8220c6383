// SPDX-License-Identifier: GPL-3.0-or-later
// Which of Qt's platforms the program asks for.
#include "app/platform.h"
#include "app/platform/internal.h"

#include <QByteArray>
#include <QtGlobal>

void ChoosePlatform() {
    // The game is played against its clock: Qt's own Unix event loop waits to
    // the microsecond, where the GLib one rounds every wait to a millisecond.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) {
        platform::SetForQt("QT_NO_GLIB", QByteArrayLiteral("1"));
    }
    // Qt takes an empty QT_QPA_PLATFORM as not set; so does the choice here.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return;
    }
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (wayland && x11) {
        platform::SetForQt("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
    } else if (wayland) {
        platform::SetForQt("QT_QPA_PLATFORM", QByteArrayLiteral("wayland"));
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the X server behind DISPLAY can be reached before Qt's X11 platform
// starts; CMake builds this file with Qt's X11 platform, app/platform/nox11.cpp
// without it.
#include "app/platform/internal.h"
#include "app/platform/x11reply.h"

QStringList platform::DefaultPlatform() {
    return {QStringLiteral("xcb")};
}

QString platform::X11Unreachable() {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        return QStringLiteral("DISPLAY is not set");
    }
    // Given somewhere to put the screen number, the library also checks that
    // the server has that screen.
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display.constData(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error == 0) {
        return {};
    }
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN) {
        // host:number.screen
        return QStringLiteral("the X server at display %1 has no screen %2")
            .arg(QString::fromLocal8Bit(display.left(display.lastIndexOf('.'))))
            .arg(screen);
    }
    return QStringLiteral("cannot connect to display ") + QString::fromLocal8Bit(display);
}

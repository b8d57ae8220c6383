// SPDX-License-Identifier: GPL-3.0-or-later
// No session bus of the program's own making.
#include "app/platform.h"
#include "app/platform/internal.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The socket a user's session bus listens on where the session manager does
// not name it (systemd's user bus), which libdbus tries before anything else.
bool RuntimeBusSocket() {
    const QByteArray directory = qgetenv("XDG_RUNTIME_DIR");
    if (directory.isEmpty()) {
        return false;
    }
    struct stat status = {};
    return stat((directory + "/bus").constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == getuid();
}

} // namespace

void StartNoSessionBus() {
    // libdbus takes an empty address as none.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || RuntimeBusSocket()) {
        return;
    }
    // libdbus takes an address with no transport it knows as a bus that
    // cannot be reached; only when no address is given does it autolaunch.
    platform::SetForQt("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
}

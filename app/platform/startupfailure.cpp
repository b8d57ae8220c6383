// SPDX-License-Identifier: GPL-3.0-or-later
// The wording of the one line a failed start-up prints: each platform tried,
// and why it did not start.
#include "app/platform/internal.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QtGlobal>

#include <algorithm>

namespace {

// The platform names Qt tries, in order, read as Qt reads QT_QPA_PLATFORM:
// entries between ';', each a name with its options after ':', empty parts
// skipped and the name in lower case. Nothing is trimmed: " xcb" names a
// platform of its own.
QStringList RequestedPlatforms() {
    QStringList names;
    const QString list = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (const QString& entry : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (!parts.isEmpty()) {
            names += parts.first().toLower();
        }
    }
    return names;
}

QString X11Failure() {
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        return QStringLiteral("DISPLAY is not set");
    }
    // host:number.screen; a server that answers without the screen number
    // lacks that screen.
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    const qsizetype dot = display.indexOf(QLatin1Char('.'), colon + 1);
    if (colon >= 0 && dot > colon) {
        const QString server = display.left(dot);
        const int screens = platform::XServerScreens(server.toLocal8Bit());
        if (screens > 0) {
            return QStringLiteral("the X server at display %1 has no screen %2 (%3)")
                .arg(server, display.mid(dot + 1),
                     screens == 1 ? QStringLiteral("only screen 0")
                                  : QStringLiteral("screens 0 to %1").arg(screens - 1));
        }
    }
    return QStringLiteral("no X server answers at display ") + display;
}

QString WaylandFailure() {
    QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty()) {
        name = QStringLiteral("wayland-0");
    }
    QString socket = name;
    if (!name.startsWith(QLatin1Char('/'))) {
        const QString directory = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (directory.isEmpty()) {
            return QStringLiteral("XDG_RUNTIME_DIR is not set, so the compositor's socket ") +
                   name + QStringLiteral(" cannot be found");
        }
        socket = directory + QLatin1Char('/') + name;
    }
    if (!QFileInfo::exists(socket)) {
        return QStringLiteral("no compositor at ") + socket;
    }
    return QStringLiteral("the compositor at ") + socket +
           QStringLiteral(" did not accept the connection");
}

QString Failure(const platform::Attempt& attempt) {
    const bool wayland = attempt.platform.startsWith(QLatin1String("wayland"));
    if (!attempt.installed) {
        if (wayland) {
            return QStringLiteral("Qt's Wayland platform plugin is not installed "
                                  "(Debian package qt6-wayland)");
        }
        return QStringLiteral("no Qt platform plugin of this name is installed");
    }
    // The connection's own failure is told from the environment; any other
    // failure in the platform's own words.
    const auto saidFirst = [&attempt](const char* start) {
        return !attempt.said.isEmpty() && attempt.said.first().startsWith(QLatin1String(start));
    };
    if (attempt.platform == QLatin1String("xcb") &&
        (attempt.said.isEmpty() || saidFirst("could not connect to display"))) {
        return X11Failure();
    }
    if (wayland && (attempt.said.isEmpty() || saidFirst("Failed to create wl_display"))) {
        return WaylandFailure();
    }
    return attempt.said.isEmpty() ? QStringLiteral("it did not start") : attempt.said.first();
}

} // namespace

QString platform::FirstLine(const QString& text) {
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

QString platform::Quoted(const QString& text) {
    return text.section(QLatin1Char('"'), 1, 1);
}

QString platform::PlatformLabel(const QString& platform) {
    if (platform == QLatin1String("xcb")) {
        return QStringLiteral("X11");
    }
    if (platform == QLatin1String("wayland")) {
        return QStringLiteral("Wayland");
    }
    // A name with a space in it is shown as one.
    if (platform.contains(QLatin1Char(' '))) {
        return QLatin1Char('"') + platform + QLatin1Char('"');
    }
    return platform;
}

QStringList platform::Said(const QStringList& messages) {
    QStringList said;
    for (const QString& message : messages) {
        if (!message.startsWith(QLatin1String("QStandardPaths:"))) {
            said += message;
        }
    }
    return said;
}

QString platform::PlatformsFailure(QList<Attempt> attempts, const QString& fatal) {
    const QString availableMark = QStringLiteral("Available platform plugins are: ");
    const qsizetype available = fatal.indexOf(availableMark);
    if (available < 0 && !fatal.startsWith(QLatin1String("This application failed to start"))) {
        // A platform ended the start-up itself: the first one not yet accounted for.
        QString ended = QGuiApplication::platformName();
        for (const QString& name : RequestedPlatforms()) {
            const bool tried =
                std::any_of(attempts.cbegin(), attempts.cend(),
                            [&name](const Attempt& a) { return a.platform == name; });
            if (!tried) {
                ended = name;
                break;
            }
        }
        attempts += Attempt{ended, true, QStringList{FirstLine(fatal)}};
    }
    QStringList failures;
    bool unknownPlatform = false;
    for (const Attempt& attempt : attempts) {
        failures += PlatformLabel(attempt.platform) + QStringLiteral(": ") + Failure(attempt);
        unknownPlatform =
            unknownPlatform || (!attempt.installed && attempt.platform != QLatin1String("xcb") &&
                                !attempt.platform.startsWith(QLatin1String("wayland")));
    }
    // Qt's own summary (which suggests reinstalling the program) says no
    // more than that no platform started.
    if (failures.isEmpty()) {
        failures += RequestedPlatforms().isEmpty()
                        ? QStringLiteral("QT_QPA_PLATFORM names no platform")
                        : QStringLiteral("no Qt platform could be started");
    }
    QString why = failures.join(QStringLiteral("; "));
    if (unknownPlatform && available >= 0) {
        QStringList installed = FirstLine(fatal.mid(available + availableMark.size()))
                                    .chopped(1)
                                    .split(QStringLiteral(", "), Qt::SkipEmptyParts);
        installed.sort();
        why += QStringLiteral(" (installed: ") + installed.join(QStringLiteral(", ")) +
               QLatin1Char(')');
    }
    return why;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What the toolkit says while the platform starts, held back, and the one line
// a start-up that cannot open a window ends with.
#include "app/platform.h"
#include "app/platform/internal.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

const char* startupProgram = "pyrlax";
QtMessageHandler previousHandler = nullptr;

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<HeldMessage> held;
QList<platform::Attempt> attempts;
QStringList saidSinceLastAttempt;

[[noreturn]] void FailStartup(const QString& why) {
    platform::ReleaseStandardError(false);
    QByteArray chosen;
    if (platform::ChosenByUser()) {
        chosen = " (QT_QPA_PLATFORM=" + qgetenv("QT_QPA_PLATFORM") + ")";
    }
    std::fprintf(stderr, "%s: cannot open a window on the desktop%s: %s\n", startupProgram,
                 chosen.constData(), why.simplified().toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

void StartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray category(context.category ? context.category : "");
    if (type == QtFatalMsg) {
        FailStartup(platform::PlatformsFailure(attempts, message));
    }
    if (category == "qt.qpa.plugin" &&
        (message.startsWith(QLatin1String("Could not find the Qt platform plugin")) ||
         message.startsWith(QLatin1String("Could not load the Qt platform plugin")))) {
        attempts += platform::Attempt{platform::Quoted(message),
                                      message.startsWith(QLatin1String("Could not load")),
                                      platform::Said(saidSinceLastAttempt)};
        saidSinceLastAttempt.clear();
        return;
    }
    saidSinceLastAttempt += platform::FirstLine(message);
    held += HeldMessage{type, category, message};
}

// The X server has gone: one line, and the program ends at once, before the
// X library's own fatal error or anything else at exit can touch the lost
// connection.
[[noreturn]] void EndWithoutXServer() {
    std::fprintf(stderr, "%s: the X server at display %s has gone; the program ends\n",
                 startupProgram, qgetenv("DISPLAY").constData());
    std::fflush(stderr);
    std::_Exit(1);
}

// What the toolkit says once the windows can open. Qt's X11 platform warns
// that its connection broke just before it exits; a platform without a
// desktop's stacking order (minimal) warns at every window raised, which is
// no fault of the game's.
void RunningMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        EndWithoutXServer();
    }
    if (message == QLatin1String("This plugin does not support raise()")) {
        return;
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

} // namespace

void BeginStartupMessages(const char* programName) {
    startupProgram = programName;
    platform::DropUnusableScaleFactor(startupProgram);
    platform::HoldStandardError();
    previousHandler = qInstallMessageHandler(StartupMessage);
}

void EndStartupMessages() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QString name = QGuiApplication::platformName();
    if (screen == nullptr) {
        const QStringList said = platform::Said(saidSinceLastAttempt);
        FailStartup(platform::PlatformLabel(name) + QStringLiteral(": no screen") +
                    (said.isEmpty() ? QString() : QStringLiteral(" (") + said.first() + ')'));
    }
    platform::ChooseSurfaceFormat(*screen);
    // Qt's X11, Wayland and Windows platforms show widget windows on any
    // screen deeper than 8 bits; any other platform, and an 8-bit screen, is
    // asked to create one and paint it. A platform that warns meanwhile cannot
    // show it as a widget window needs (vkkhrdisplay shows Vulkan surfaces
    // only). The Windows platform warns of calls a system lacks (Wine's
    // EnableNonClientDpiScaling) and shows its windows all the same.
    const bool desktop = name == QLatin1String("xcb") ||
                         name.startsWith(QLatin1String("wayland")) ||
                         name == QLatin1String("windows");
    if (!desktop || screen->depth() <= 8) {
        const qsizetype before = saidSinceLastAttempt.size();
        const bool paintable = platform::WindowCanBePainted();
        const QStringList said = platform::Said(saidSinceLastAttempt.mid(before));
        if (!paintable && screen->depth() <= 8) {
            const QString where = name == QLatin1String("xcb")
                                      ? QStringLiteral("display ") + qEnvironmentVariable("DISPLAY")
                                      : platform::PlatformLabel(name);
            FailStartup(QStringLiteral("the screen of ") + where +
                        QStringLiteral(" offers no true-colour visual, and Qt cannot paint "
                                       "through its %1-bit one")
                            .arg(screen->depth()));
        }
        if (!paintable || (!desktop && !said.isEmpty())) {
            FailStartup(platform::PlatformLabel(name) +
                        QStringLiteral(": it cannot show the windows") +
                        (said.isEmpty() ? QString() : QStringLiteral(" (") + said.first() + ')'));
        }
    }
    platform::ReleaseStandardError(true);
    qInstallMessageHandler(RunningMessage);
    for (const HeldMessage& message : held) {
        if (!message.category.startsWith("qt.qpa.")) {
            RunningMessage(message.type,
                           QMessageLogContext(
                               nullptr, 0, nullptr,
                               message.category.isEmpty() ? nullptr : message.category.constData()),
                           message.text);
        }
    }
    held.clear();
    attempts.clear();
    saidSinceLastAttempt.clear();
    platform::OnXServerGone(EndWithoutXServer);
}

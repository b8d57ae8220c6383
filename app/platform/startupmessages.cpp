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
    if (!platform::ChooseSurfaceFormat(*screen)) {
        const QString where = name == QLatin1String("xcb")
                                  ? QStringLiteral("display ") + qEnvironmentVariable("DISPLAY")
                                  : platform::PlatformLabel(name);
        FailStartup(QStringLiteral("the screen of ") + where +
                    QStringLiteral(" offers no true-colour visual, and Qt cannot paint "
                                   "through its %1-bit one")
                        .arg(screen->depth()));
    }
    platform::ReleaseStandardError(true);
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : held) {
        if (!message.category.startsWith("qt.qpa.") && previousHandler) {
            previousHandler(message.type,
                            QMessageLogContext(nullptr, 0, nullptr, message.category.constData()),
                            message.text);
        }
    }
    held.clear();
    attempts.clear();
    saidSinceLastAttempt.clear();
}

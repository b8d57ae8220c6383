#include "app/platform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QSurfaceFormat>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

void ChoosePlatform() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        return;
    }
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
    }
}

namespace {

const char* startupProgram = "pyrlax";
QtMessageHandler previousHandler = nullptr;

void StartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr, "%s: cannot open a window on the desktop (%s)\n", startupProgram,
                     display.isEmpty() ? "no display is set"
                                       : ("display " + display + " is not available").constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    const QByteArray category(context.category ? context.category : "");
    if (!category.startsWith("qt.qpa.") && previousHandler) {
        previousHandler(type, context, message);
    }
}

} // namespace

void BeginStartupMessages(const char* programName) {
    startupProgram = programName;
    previousHandler = qInstallMessageHandler(StartupMessage);
}

void EndStartupMessages() {
    qInstallMessageHandler(previousHandler);
}

void PreferTrueColourWindows() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->depth() > 8) {
        return;
    }
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
}

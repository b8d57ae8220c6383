// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up around the application object's construction, in the three
// steps app/platform.h tells.
#include "app/platform.h"
#include "app/platform/internal.h"

#include <QBackingStore>
#include <QByteArray>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QRegion>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWindow>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

const char* startupProgram = "pyrlax";
QtMessageHandler previousHandler = nullptr;
QString firstMessage;
std::atomic<bool> platformStarted = false;

// Qt's first reason, the first line of the first message it said; `otherwise`
// where it said none. Only its first sentence: what follows is advice.
QString FirstReason(const QString& otherwise) {
    const QString reason = firstMessage.isEmpty() ? otherwise : firstMessage;
    const QString line = reason.section(QLatin1Char('\n'), 0, 0).simplified();
    const qsizetype end = line.indexOf(QLatin1String(". "));
    return end < 0 ? line : line.left(end + 1);
}

[[noreturn]] void FailStartup(const QString& why) {
    const QString written = platform::EndHoldingOutput(false);
    QByteArray chosen;
    // The platform the user chose, not ChoosePlatform's.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !platform::ChangedForQt("QT_QPA_PLATFORM")) {
        chosen = " (QT_QPA_PLATFORM=" + qgetenv("QT_QPA_PLATFORM") + ")";
    }
    const QString line = written.isEmpty() ? why : why + QStringLiteral(" (") + written + ')';
    std::fprintf(stderr, "%s: cannot open a window on the desktop%s: %s\n", startupProgram,
                 chosen.constData(), line.toLocal8Bit().constData());
    std::fflush(stderr);
    platform::ReturnRuntimeDirectory();
    std::_Exit(1);
}

void StartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        FailStartup(FirstReason(message));
    }
    if (firstMessage.isEmpty()) {
        firstMessage = message;
    }
    // Qt says this for each platform it gave up on: what was held until then
    // is that platform's, not passed on. Its platforms' other messages go unsaid.
    const QByteArray category(context.category != nullptr ? context.category : "");
    if (category == "qt.qpa.plugin") {
        platform::PassHeldOutputFromHere();
    } else if (!category.startsWith("qt.qpa.") &&
               !platform::HoldMessage(qFormatLogMessage(type, context, message).toLocal8Bit() +
                                      '\n')) {
        previousHandler(type, context, message);
    }
}

bool BusesOff() {
    return qgetenv("DBUS_SESSION_BUS_ADDRESS") == "disabled:" &&
           !qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS");
}

// No answer within the bound: before the platform has started, from the
// display; after it, from a bus, as long as the buses are not off already.
void StartupExpired() {
    if (!platformStarted || BusesOff()) {
        FailStartup(QStringLiteral("no answer from it within %1 s").arg(platform::StartupBound));
    }
    // What this start said, the next one says again.
    platform::EndHoldingOutput(false);
    platform::SetForQt("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
    platform::UnsetForQt("AT_SPI_BUS_ADDRESS");
    platform::StartAgain(QStringLiteral("%1: no answer within %2 s from the session bus or the "
                                        "accessibility bus; the program starts again with "
                                        "accessibility off")
                             .arg(QLatin1String(startupProgram))
                             .arg(platform::StartupBound));
    platform::ReturnRuntimeDirectory();
    std::_Exit(1);
}

// Whether a window with the format the windows ask for can be created and
// its backing store has a paint engine.
bool WindowCanBePainted() {
    QWindow window;
    window.setSurfaceType(QSurface::RasterSurface);
    window.resize(1, 1);
    window.create();
    if (window.handle() == nullptr) {
        return false;
    }
    QBackingStore store(&window);
    store.resize(QSize(1, 1));
    store.beginPaint(QRegion(0, 0, 1, 1));
    const QPaintDevice* device = store.paintDevice();
    const bool paintable = device != nullptr && device->paintEngine() != nullptr;
    store.endPaint();
    return paintable;
}

// The windows' fonts are given in pixels, Qt's own (the spin boxes' arrows,
// say) in points: their scale is the device pixel ratio times the font DPI
// against 96, whatever set them (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS,
// QT_FONT_DPI, Xft.dpi, the compositor). Below half size the 11-pixel
// captions fall under 6 pixels; above, `largest` has to fit the screen. An
// empty `largest` judges the range alone, before any window is made: at a
// scale of 0 Qt gives the screen a size that overflows the windows' placing.
void KeepScaleUsable(const QScreen* screen, QSize largest) {
    const double fontScale = screen->logicalDotsPerInch() / 96;
    const double scale = screen->devicePixelRatio() * fontScale;
    const QSize available = screen->availableSize();
    if ((scale >= 0.5 && largest.width() * fontScale <= available.width() &&
         largest.height() * fontScale <= available.height()) ||
        scale == 1 || platform::ChangedForQt("QT_FONT_DPI")) {
        return;
    }
    platform::EndHoldingOutput(false);
    const char* why = scale >= 0.5  ? "are too large for the screen"
                      : scale < 0.5 ? "are too small to read"
                                    : "cannot be drawn";
    platform::UnsetForQt("QT_SCALE_FACTOR");
    platform::UnsetForQt("QT_SCREEN_SCALE_FACTORS");
    platform::SetForQt("QT_ENABLE_HIGHDPI_SCALING", QByteArrayLiteral("0"));
    platform::SetForQt("QT_FONT_DPI", QByteArrayLiteral("96"));
    platform::StartAgain(
        QStringLiteral("%1: at a screen scale of %2 the windows %3; they open at "
                       "scale 1")
            .arg(QLatin1String(startupProgram), QString::number(scale), QLatin1String(why)));
}

} // namespace

bool OnDesktop() {
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("xcb") || name.startsWith(QLatin1String("wayland")) ||
           name == QLatin1String("windows") || name == QLatin1String("wasm");
}

void BeginStartup(const char* programName) {
    startupProgram = programName;
    platform::BorrowRuntimeDirectory();
    platform::BeginHoldingOutput();
    previousHandler = qInstallMessageHandler(StartupMessage);
    platform::WatchStartup(StartupExpired);
}

void PlatformStarted() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QString name = QGuiApplication::platformName();
    if (screen == nullptr) {
        FailStartup(FirstReason(QStringLiteral("no screen")));
    }
    // An 8-bit screen may also offer a deeper visual (the Composite
    // extension's 32-bit ones); Qt's X11 backing store cannot paint through
    // an 8-bit one.
    if (screen->depth() <= 8) {
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        format.setRedBufferSize(8);
        format.setGreenBufferSize(8);
        format.setBlueBufferSize(8);
        QSurfaceFormat::setDefaultFormat(format);
        if (!WindowCanBePainted()) {
            FailStartup(QStringLiteral("Qt cannot paint on the %1-bit screen of %2")
                            .arg(screen->depth())
                            .arg(name == QLatin1String("xcb")
                                     ? QStringLiteral("display ") + qEnvironmentVariable("DISPLAY")
                                     : name));
        }
    }
    KeepScaleUsable(screen, QSize());
    platformStarted = true;
}

void EndStartup(QSize largestWindow) {
    KeepScaleUsable(QGuiApplication::primaryScreen(), largestWindow);
    qInstallMessageHandler(previousHandler);
    platform::EndHoldingOutput(true);
    // The start-up is over once the event loop has run for a second: by then
    // the accessibility bridge has asked for its bus and connected to it.
    QTimer::singleShot(1000, QCoreApplication::instance(), platform::EndWatchingStartup);
}

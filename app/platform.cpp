#include "app/platform.h"

#include <QBackingStore>
#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QSurfaceFormat>
#include <QWidget>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

#if defined(Q_OS_UNIX)
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

void ChoosePlatform() {
    // The game is played against its clock: Qt's own Unix event loop waits to
    // the microsecond, where the GLib one rounds every wait to a millisecond.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) {
        qputenv("QT_NO_GLIB", QByteArrayLiteral("1"));
    }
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

namespace {

// Drops the paint events of windows whose backing store has nothing to paint
// on. A line edit drawing its text cursor crashes on a painter that could not
// start, so such events must not reach the widgets at all.
class UnpaintableWindowGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) {
            return false;
        }
        const auto* widget = qobject_cast<QWidget*>(watched);
        QBackingStore* store = widget ? widget->window()->backingStore() : nullptr;
        QPaintDevice* device = store ? store->paintDevice() : nullptr;
        return widget && (device == nullptr || device->paintEngine() == nullptr);
    }
};

} // namespace

void AdaptToEightBitScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->depth() > 8) {
        return;
    }
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new UnpaintableWindowGuard(application));
}

#if defined(Q_OS_UNIX)

namespace {

// The self-pipe: the handler writes the signal's number into it, and the
// event loop reads it. Only write() runs inside the handler.
int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int number) {
    const int savedError = errno;
    const auto byte = static_cast<unsigned char>(number);
    // The write end does not block: a full pipe already holds a request to end.
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedError;
}

} // namespace

void EndOnTerminationSignals(std::function<void()> end) {
    if (signalPipe[0] >= 0 || pipe(signalPipe) != 0) {
        return;
    }
    for (const int descriptor : signalPipe) {
        // Not inherited by the programs that open links.
        fcntl(descriptor, F_SETFD, FD_CLOEXEC);
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    }
    auto* notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [end = std::move(end)] {
        unsigned char pending[64];
        while (read(signalPipe[0], pending, sizeof pending) > 0) {
        }
        end();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        // A signal the program was started with ignored stays ignored: nohup
        // asks that a hang-up not end it, a shell that its background jobs
        // not end on Ctrl+C.
        struct sigaction previous = {};
        if (sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
            continue;
        }
        sigaction(number, &action, nullptr);
    }
}

#else

// Windows ends a windowed program through its windows' close requests, which
// the windows already handle.
void EndOnTerminationSignals(std::function<void()> /*end*/) {}

#endif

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

#if QT_CONFIG(xcb)
#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QSet>
#include <QWindow>

#include <xcb/xcb.h>
#endif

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

#if QT_CONFIG(xcb)

namespace {

// Watches the X server for a visible window of ours that another client takes
// away: destroys it, or unmaps it for good. Such a window gets a close
// request, as if the window manager had asked for one. Unmapped for good
// means not iconified (nor on another desktop): withdrawn, with no window
// manager at all, or handed back to the root window by one.
class LostWindowWatch : public QObject, public QAbstractNativeEventFilter {
public:
    LostWindowWatch(xcb_connection_t* server, QObject* parent)
        : QObject(parent), connection(server),
          wmStateCookie(xcb_intern_atom(server, 0, 8, "WM_STATE")) {
        for (xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(server));
             screen.rem > 0; xcb_screen_next(&screen)) {
            roots.insert(screen.data->root);
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7F) {
        case XCB_MAP_NOTIFY: {
            const auto* map = static_cast<const xcb_map_notify_event_t*>(message);
            if (map->event == map->window) {
                noteMapped(map->window);
            }
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* unmap = static_cast<const xcb_unmap_notify_event_t*>(message);
            if (unmap->event == unmap->window) {
                checkStillThere(unmap->window);
            }
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto* reparent = static_cast<const xcb_reparent_notify_event_t*>(message);
            if (reparent->event == reparent->window) {
                if (roots.contains(reparent->parent)) {
                    framed.remove(reparent->window);
                } else {
                    framed.insert(reparent->window);
                }
                checkStillThere(reparent->window);
            }
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
            if (property->atom == wmState()) {
                checkStillThere(property->window);
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* destroy = static_cast<const xcb_destroy_notify_event_t*>(message);
            if (QWindow* window = visibleWindow(destroy->window)) {
                requestClose(window);
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    static QWindow* visibleWindow(xcb_window_t id) {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->handle() != nullptr && window->winId() == id && window->isVisible()) {
                return window;
            }
        }
        return nullptr;
    }

    xcb_atom_t wmState() {
        if (wmStateAtom == XCB_ATOM_NONE) {
            if (xcb_intern_atom_reply_t* reply =
                    xcb_intern_atom_reply(connection, wmStateCookie, nullptr)) {
                wmStateAtom = reply->atom;
                std::free(reply);
            }
        }
        return wmStateAtom;
    }

    // The window has been mapped since the program last showed or hid it:
    // only then is an unmapping someone else's doing, not the late echo of
    // the program's own hiding.
    void noteMapped(xcb_window_t id) {
        QWindow* window = visibleWindow(id);
        if (window == nullptr) {
            return;
        }
        if (!watched.contains(window)) {
            watched.insert(window);
            connect(window, &QWindow::visibleChanged, this,
                    [this, window] { mapped.remove(window); });
            connect(window, &QObject::destroyed, this, [this, window] {
                watched.remove(window);
                mapped.remove(window);
            });
        }
        mapped.insert(window);
    }

    void checkStillThere(xcb_window_t id) {
        QWindow* window = visibleWindow(id);
        if (window != nullptr && mapped.contains(window) && takenAway(id)) {
            requestClose(window);
        }
    }

    // Asks the server whether the window is gone, or unmapped and not iconic.
    // Unmapped in the normal state counts only for a window straight on the
    // root window: a window manager keeps the windows it manages in its frames
    // (and may unmap one before saying "iconic"); some withdraw a window by
    // handing it back to the root without changing its state, and one that
    // has quit leaves the state as it was.
    bool takenAway(xcb_window_t id) {
        const xcb_get_window_attributes_cookie_t attributesCookie =
            xcb_get_window_attributes(connection, id);
        const xcb_get_property_cookie_t stateCookie =
            xcb_get_property(connection, 0, id, wmState(), wmState(), 0, 1);
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(connection, attributesCookie, nullptr);
        xcb_get_property_reply_t* state = xcb_get_property_reply(connection, stateCookie, nullptr);
        // No WM_STATE at all counts as withdrawn: no window manager has the window.
        enum : quint32 { Withdrawn = 0, Iconic = 3 };
        quint32 stateValue = Withdrawn;
        if (state != nullptr && state->format == 32 && xcb_get_property_value_length(state) >= 4) {
            stateValue = *static_cast<const quint32*>(xcb_get_property_value(state));
        }
        const bool gone = attributes == nullptr;
        const bool unmapped = gone || attributes->map_state == XCB_MAP_STATE_UNMAPPED;
        std::free(attributes);
        std::free(state);
        if (gone) {
            return true;
        }
        if (!unmapped || stateValue == Iconic) {
            return false;
        }
        return stateValue == Withdrawn || !framed.contains(id);
    }

    void requestClose(QWindow* window) {
        mapped.remove(window);
        QMetaObject::invokeMethod(
            window,
            [guard = QPointer<QWindow>(window)] {
                if (guard && guard->isVisible()) {
                    guard->close();
                }
            },
            Qt::QueuedConnection);
    }

    xcb_connection_t* connection;
    xcb_intern_atom_cookie_t wmStateCookie;
    xcb_atom_t wmStateAtom = XCB_ATOM_NONE;
    QSet<xcb_window_t> roots;
    // Windows mapped since the program last showed or hid them; the X windows
    // inside another window (a window manager's frame) rather than on a root.
    QSet<QWindow*> mapped;
    QSet<QWindow*> watched;
    QSet<xcb_window_t> framed;
};

} // namespace

void CloseWindowsTakenAway() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    QCoreApplication* application = QCoreApplication::instance();
    application->installNativeEventFilter(new LostWindowWatch(x11->connection(), application));
}

#else

void CloseWindowsTakenAway() {}

#endif

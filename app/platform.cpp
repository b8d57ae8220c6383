// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform.h"

#include <QBackingStore>
#include <QByteArray>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>
#include <QPaintDevice>
#include <QRegion>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QSurfaceFormat>
#include <QWindow>
#include <QtGlobal>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#if QT_CONFIG(xcb)
#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QSet>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>

#include <xcb/xcb.h>
#endif

#if defined(Q_OS_UNIX)
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>
#endif

namespace {

// Whether QT_QPA_PLATFORM is the user's choice rather than ChoosePlatform's.
bool platformChosenByUser = false;

} // namespace

void ChoosePlatform() {
    // The game is played against its clock: Qt's own Unix event loop waits to
    // the microsecond, where the GLib one rounds every wait to a millisecond.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) {
        qputenv("QT_NO_GLIB", QByteArrayLiteral("1"));
    }
    // Qt takes an empty QT_QPA_PLATFORM as not set; so does the choice here.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        platformChosenByUser = true;
        return;
    }
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (wayland && x11) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
    } else if (wayland) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("wayland"));
    }
}

namespace {

const char* startupProgram = "pyrlax";
QtMessageHandler previousHandler = nullptr;

// A platform Qt tried and could not start, with what was said meanwhile.
struct Attempt {
    QString platform;
    bool installed = true;
    QStringList said;
};

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<HeldMessage> held;
QList<Attempt> attempts;
QStringList saidSinceLastAttempt;

// Libraries under Qt (libwayland's client, say) write to the standard error
// stream directly; while the platform starts, that goes to a file instead.
#ifdef Q_OS_UNIX
std::FILE* heldOutput = nullptr;
int savedStandardError = -1;
#endif

void HoldStandardError() {
#ifdef Q_OS_UNIX
    std::fflush(stderr);
    heldOutput = std::tmpfile();
    savedStandardError = heldOutput ? dup(STDERR_FILENO) : -1;
    if (savedStandardError < 0 || dup2(fileno(heldOutput), STDERR_FILENO) < 0) {
        if (savedStandardError >= 0) {
            close(savedStandardError);
            savedStandardError = -1;
        }
        if (heldOutput) {
            std::fclose(heldOutput);
            heldOutput = nullptr;
        }
    }
#endif
}

// Gives the standard error stream back; with `replay`, what was written to
// it meanwhile is written out now.
void ReleaseStandardError(bool replay) {
#ifdef Q_OS_UNIX
    if (savedStandardError < 0) {
        return;
    }
    std::fflush(stderr);
    dup2(savedStandardError, STDERR_FILENO);
    close(savedStandardError);
    savedStandardError = -1;
    if (replay) {
        std::rewind(heldOutput);
        char buffer[4096];
        size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, heldOutput)) > 0) {
            std::fwrite(buffer, 1, count, stderr);
        }
        std::fflush(stderr);
    }
    std::fclose(heldOutput);
    heldOutput = nullptr;
#else
    Q_UNUSED(replay);
#endif
}

QString FirstLine(const QString& text) {
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// The text between the first pair of double quotes.
QString Quoted(const QString& text) {
    return text.section(QLatin1Char('"'), 1, 1);
}

// The platform names Qt tries, in order, without their options.
QStringList RequestedPlatforms() {
    QStringList names;
    const QString list = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (const QString& entry : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        names += entry.section(QLatin1Char(':'), 0, 0);
    }
    return names;
}

QString PlatformLabel(const QString& platform) {
    if (platform == QLatin1String("xcb")) {
        return QStringLiteral("X11");
    }
    if (platform == QLatin1String("wayland")) {
        return QStringLiteral("Wayland");
    }
    return platform;
}

QString X11Failure() {
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        return QStringLiteral("DISPLAY is not set");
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

// What the toolkit said while a platform tried to start, without its notice
// that it chose a runtime directory of its own, which is never the cause.
QStringList Said(const QStringList& messages) {
    QStringList said;
    for (const QString& message : messages) {
        if (!message.startsWith(QLatin1String("QStandardPaths:"))) {
            said += message;
        }
    }
    return said;
}

QString Failure(const Attempt& attempt) {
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

[[noreturn]] void FailStartup(const QString& why) {
    ReleaseStandardError(false);
    QByteArray chosen;
    if (platformChosenByUser) {
        chosen = " (QT_QPA_PLATFORM=" + qgetenv("QT_QPA_PLATFORM") + ")";
    }
    std::fprintf(stderr, "%s: cannot open a window on the desktop%s: %s\n", startupProgram,
                 chosen.constData(), why.simplified().toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

// Qt's own summary after every platform failed, or a platform's own fatal
// error: either way, the line lists each platform tried and why it failed.
[[noreturn]] void FailPlatforms(const QString& fatal) {
    const QString availableMark = QStringLiteral("Available platform plugins are: ");
    const qsizetype available = fatal.indexOf(availableMark);
    if (available < 0 && !fatal.startsWith(QLatin1String("This application failed to start"))) {
        // A platform ended the start-up itself: the first one not yet accounted for.
        QString platform = QGuiApplication::platformName();
        for (const QString& name : RequestedPlatforms()) {
            const bool tried =
                std::any_of(attempts.cbegin(), attempts.cend(),
                            [&name](const Attempt& a) { return a.platform == name; });
            if (!tried) {
                platform = name;
                break;
            }
        }
        attempts += Attempt{platform, true, QStringList{FirstLine(fatal)}};
    }
    QStringList failures;
    bool unknownPlatform = false;
    for (const Attempt& attempt : attempts) {
        failures += PlatformLabel(attempt.platform) + QStringLiteral(": ") + Failure(attempt);
        unknownPlatform =
            unknownPlatform || (!attempt.installed && attempt.platform != QLatin1String("xcb") &&
                                !attempt.platform.startsWith(QLatin1String("wayland")));
    }
    if (failures.isEmpty()) {
        failures += FirstLine(fatal);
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
    FailStartup(why);
}

void StartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray category(context.category ? context.category : "");
    if (type == QtFatalMsg) {
        FailPlatforms(message);
    }
    if (category == "qt.qpa.plugin" &&
        (message.startsWith(QLatin1String("Could not find the Qt platform plugin")) ||
         message.startsWith(QLatin1String("Could not load the Qt platform plugin")))) {
        attempts += Attempt{Quoted(message), message.startsWith(QLatin1String("Could not load")),
                            Said(saidSinceLastAttempt)};
        saidSinceLastAttempt.clear();
        return;
    }
    saidSinceLastAttempt += FirstLine(message);
    held += HeldMessage{type, category, message};
}

// The usable range of QT_SCALE_FACTOR: below half size the 11-pixel captions
// fall under 6 pixels, and at eight times the menu alone is wider than a 4K
// screen; outside it, and for a value that is no number, the windows are
// unusable or invisible.
constexpr double SmallestScale = 0.5;
constexpr double LargestScale = 8;

void DropUnusableScaleFactor() {
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        return;
    }
    const QByteArray value = qgetenv("QT_SCALE_FACTOR");
    bool number = false;
    const double scale = value.toDouble(&number);
    if (number && std::isfinite(scale) && scale >= SmallestScale && scale <= LargestScale) {
        return;
    }
    std::fprintf(stderr,
                 "%s: ignoring QT_SCALE_FACTOR=%s, which is not a scale from %g to %g; the windows "
                 "open at scale 1\n",
                 startupProgram, value.constData(), SmallestScale, LargestScale);
    std::fflush(stderr);
    qunsetenv("QT_SCALE_FACTOR");
}

// Whether a window's backing store on this screen has a paint engine.
bool ScreenCanBePainted() {
    QWindow window;
    window.setSurfaceType(QSurface::RasterSurface);
    window.resize(1, 1);
    window.create();
    QBackingStore store(&window);
    store.resize(QSize(1, 1));
    store.beginPaint(QRegion(0, 0, 1, 1));
    const QPaintDevice* device = store.paintDevice();
    const bool paintable = device != nullptr && device->paintEngine() != nullptr;
    store.endPaint();
    return paintable;
}

} // namespace

void BeginStartupMessages(const char* programName) {
    startupProgram = programName;
    DropUnusableScaleFactor();
    HoldStandardError();
    previousHandler = qInstallMessageHandler(StartupMessage);
}

void EndStartupMessages() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QString platform = QGuiApplication::platformName();
    if (screen == nullptr) {
        const QStringList said = Said(saidSinceLastAttempt);
        FailStartup(PlatformLabel(platform) + QStringLiteral(": no screen") +
                    (said.isEmpty() ? QString() : QStringLiteral(" (") + said.first() + ')'));
    }
    if (screen->depth() <= 8) {
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        format.setRedBufferSize(8);
        format.setGreenBufferSize(8);
        format.setBlueBufferSize(8);
        QSurfaceFormat::setDefaultFormat(format);
        if (!ScreenCanBePainted()) {
            const QString where = platform == QLatin1String("xcb")
                                      ? QStringLiteral("display ") + qEnvironmentVariable("DISPLAY")
                                      : PlatformLabel(platform);
            FailStartup(QStringLiteral("the screen of ") + where +
                        QStringLiteral(" offers no true-colour visual, and Qt cannot paint "
                                       "through its %1-bit one")
                            .arg(screen->depth()));
        }
    }
    ReleaseStandardError(true);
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

#ifdef Q_OS_UNIX
namespace {

bool CharactersAreUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return qstricmp(codeset, "UTF-8") == 0 || qstricmp(codeset, "utf8") == 0;
}

} // namespace
#endif

void UseUtf8Characters() {
#ifdef Q_OS_UNIX
    if (CharactersAreUtf8()) {
        return;
    }
    // The same language in UTF-8 first ("ru_RU.KOI8-R" becomes "ru_RU.UTF-8"),
    // then the C library's own UTF-8 locale, which every current system has.
    QByteArray language = std::setlocale(LC_CTYPE, nullptr);
    const qsizetype end =
        language.indexOf('.') >= 0 ? language.indexOf('.') : language.indexOf('@');
    if (end >= 0) {
        language.truncate(end);
    }
    for (const QByteArray& name :
         {language + ".UTF-8", QByteArray("C.UTF-8"), QByteArray("C.utf8")}) {
        if (std::setlocale(LC_CTYPE, name.constData()) != nullptr && CharactersAreUtf8()) {
            return;
        }
    }
#endif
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

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* connection, const char* name) {
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

// Watches the X server for a visible window of ours that another client takes
// away: destroys it, or unmaps it for good. Such a window gets a close
// request, as if the window manager had asked for one. Unmapped for good
// means not iconified (nor on another desktop): withdrawn, with no window
// manager at all, or handed back to the root window by one.
class LostWindowWatch : public QObject, public QAbstractNativeEventFilter {
public:
    LostWindowWatch(xcb_connection_t* server, QObject* parent)
        : QObject(parent), connection(server), wmStateCookie(AskAtom(server, "WM_STATE")) {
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
            wmStateAtom = Atom(connection, wmStateCookie);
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
        const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, attributesCookie, nullptr));
        const ReplyPtr<xcb_get_property_reply_t> state(
            xcb_get_property_reply(connection, stateCookie, nullptr));
        // No WM_STATE at all counts as withdrawn: no window manager has the window.
        enum : quint32 { Withdrawn = 0, Iconic = 3 };
        quint32 stateValue = Withdrawn;
        if (state && state->format == 32 && xcb_get_property_value_length(state.get()) >= 4) {
            stateValue = *static_cast<const quint32*>(xcb_get_property_value(state.get()));
        }
        if (!attributes) {
            return true;
        }
        if (attributes->map_state != XCB_MAP_STATE_UNMAPPED || stateValue == Iconic) {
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

#if QT_CONFIG(xcb)

bool FrameBeforeFirstMap(QWindow* window, QMargins& frame) {
    // Once a window manager has left a request unanswered, no window waits again.
    static bool answers = true;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!answers || x11 == nullptr || window == nullptr) {
        return false;
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto requestCookie = AskAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const auto extentsCookie = AskAtom(connection, "_NET_FRAME_EXTENTS");
    const auto supportedCookie = AskAtom(connection, "_NET_SUPPORTED");
    const auto geometryCookie = xcb_get_geometry(connection, id);
    const xcb_atom_t request = Atom(connection, requestCookie);
    const xcb_atom_t extents = Atom(connection, extentsCookie);
    const xcb_atom_t supported = Atom(connection, supportedCookie);
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, geometryCookie, nullptr));
    if (!geometry || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE) {
        return false;
    }

    // Only a window manager that says it answers is asked.
    const ReplyPtr<xcb_get_property_reply_t> list(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, geometry->root, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!list || list->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
    if (std::find(atoms, atoms + list->value_len, request) == atoms + list->value_len) {
        return false;
    }

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    // The window manager sets the property on the window as it answers; it
    // takes well under a millisecond, so the property is simply read again
    // until it is there.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(25);
    do {
        const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4),
            nullptr));
        if (reply && reply->format == 32 && reply->value_len == 4) {
            const auto* sides =
                static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
            // Left, right, top, bottom in the screen's pixels; windows are
            // placed in device-independent ones.
            const qreal ratio = window->devicePixelRatio();
            const auto scaled = [ratio](std::uint32_t side) {
                return qRound(static_cast<qreal>(side) / ratio);
            };
            frame =
                QMargins(scaled(sides[0]), scaled(sides[2]), scaled(sides[1]), scaled(sides[3]));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    } while (Clock::now() < deadline);
    answers = false;
    return false;
}

#else

bool FrameBeforeFirstMap(QWindow* /*window*/, QMargins& /*frame*/) {
    return false;
}

#endif

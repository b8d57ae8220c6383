// SPDX-License-Identifier: GPL-3.0-or-later
// The watch for windows another X client takes away; CMake builds this file
// with Qt's X11 platform, app/platform/nox11.cpp without it.
#include "app/platform.h"
#include "app/platform/x11reply.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <utility>

namespace {

using platform::AskAtom;
using platform::Atom;
using platform::ReplyPtr;

// How long the window manager has to finish what it started (a workspace
// switch that unmaps a window before it says "iconic", a restart that hands
// the windows to a new frame) before the window's state counts.
constexpr std::chrono::milliseconds Grace(200);

// Watches the X server for windows of ours that another client takes away.
//
// Only what is certain counts: the X window destroyed while the program still
// holds it, or a window the server has mapped since the program last showed it
// that is, after the grace period and a round trip, unmapped and not iconic,
// and either straight on the root window or withdrawn. A window manager's
// restart, a reparent into a new frame and a workspace switch leave a window
// mapped, iconic, or unmapped inside its frame in the normal state (icewm's
// other desktops), so they never count. Every fact comes from one answer of
// the server, read after everything it had done by then: the events only say
// when to ask, as the state at the time an event is read may already be a
// later one.
//
// A visible window taken away gets a close request, as if the window manager
// had asked for one. A hidden window destroyed from outside loses its native
// window at once, so that the next show makes a new one. Nothing is decided
// when the server no longer answers: the connection is then broken, and the
// platform ends the program with its failure status.
class LostWindowWatch : public QObject, public QAbstractNativeEventFilter {
public:
    LostWindowWatch(xcb_connection_t* server, QObject* parent)
        : QObject(parent), connection(server), wmStateCookie(AskAtom(server, "WM_STATE")) {
        grace.setSingleShot(true);
        grace.setInterval(Grace);
        connect(&grace, &QTimer::timeout, this, &LostWindowWatch::decide);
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
                askLater(unmap->window);
            }
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto* reparent = static_cast<const xcb_reparent_notify_event_t*>(message);
            if (reparent->event == reparent->window) {
                askLater(reparent->window);
            }
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
            if (property->atom == wmState()) {
                askLater(property->window);
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* destroy = static_cast<const xcb_destroy_notify_event_t*>(message);
            noteDestroyed(destroy->window);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // The program's top-level window with this X window, shown or hidden.
    static QWindow* ourWindow(xcb_window_t id) {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            // winId() of a window without a native one would make one.
            if (window->handle() != nullptr && window->winId() == id) {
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
        QWindow* window = ourWindow(id);
        if (window == nullptr || !window->isVisible()) {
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

    void askLater(xcb_window_t id) {
        QWindow* window = ourWindow(id);
        if (window != nullptr && mapped.contains(window)) {
            pending.insert(id);
            grace.start();
        }
    }

    void noteDestroyed(xcb_window_t id) {
        QWindow* window = ourWindow(id);
        if (window == nullptr) {
            return;
        }
        mapped.remove(window);
        if (window->isVisible()) {
            destroyed.insert(id);
            grace.start();
        } else {
            // Shown again, it gets a new native window. The widget follows
            // (its native window is gone with the platform's).
            window->destroy();
        }
    }

    // The window's state as the server has it: unmapped, not iconic, and on
    // the root window or withdrawn.
    struct Asked {
        xcb_window_t id;
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t state;
        xcb_query_tree_cookie_t tree;
    };

    bool takenAway(const Asked& asked) {
        const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, asked.attributes, nullptr));
        const ReplyPtr<xcb_get_property_reply_t> state(
            xcb_get_property_reply(connection, asked.state, nullptr));
        const ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, asked.tree, nullptr));
        if (!attributes || !tree) {
            // Gone: its DestroyNotify is on its way and decides.
            return false;
        }
        // No WM_STATE at all is the withdrawn state: no window manager has the window.
        enum : quint32 { Withdrawn = 0, Iconic = 3 };
        quint32 stateValue = Withdrawn;
        if (state && state->format == 32 && xcb_get_property_value_length(state.get()) >= 4) {
            stateValue = *static_cast<const quint32*>(xcb_get_property_value(state.get()));
        }
        if (attributes->map_state != XCB_MAP_STATE_UNMAPPED || stateValue == Iconic) {
            return false;
        }
        return stateValue == Withdrawn || tree->parent == tree->root;
    }

    void decide() {
        // All questions go out at once; the answer to the first proves that the
        // server still answers, and comes after every event it sent before.
        const xcb_get_input_focus_cookie_t roundTrip = xcb_get_input_focus(connection);
        QList<Asked> asked;
        for (const xcb_window_t id : std::as_const(pending)) {
            if (!destroyed.contains(id)) {
                asked += Asked{id, xcb_get_window_attributes(connection, id),
                               xcb_get_property(connection, 0, id, wmState(), wmState(), 0, 1),
                               xcb_query_tree(connection, id)};
            }
        }
        pending.clear();
        const ReplyPtr<xcb_get_input_focus_reply_t> answer(
            xcb_get_input_focus_reply(connection, roundTrip, nullptr));
        const bool answers = answer != nullptr && xcb_connection_has_error(connection) == 0;
        QList<QWindow*> lost;
        for (const Asked& question : std::as_const(asked)) {
            // Every reply is read, so that none is left waiting in the connection.
            QWindow* window = ourWindow(question.id);
            // Shown again meanwhile, it counts only once the server has mapped it since.
            if (takenAway(question) && answers && mapped.contains(window)) {
                lost += window;
            }
        }
        const QSet<xcb_window_t> gone = std::exchange(destroyed, {});
        if (!answers) {
            return;
        }
        for (const xcb_window_t id : gone) {
            QWindow* window = ourWindow(id);
            if (window != nullptr && !window->isVisible()) {
                // Hidden by the program meanwhile: made again when next shown.
                window->destroy();
            } else {
                // Nothing can be shown in its place: the program ends as
                // from a close.
                lost += window;
            }
        }
        for (QWindow* window : std::as_const(lost)) {
            if (window != nullptr && window->isVisible()) {
                requestClose(window);
            }
        }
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
    QTimer grace;
    // Windows mapped since the program last showed or hid them.
    QSet<QWindow*> mapped;
    QSet<QWindow*> watched;
    // X windows to ask about once the grace period is over; visible ones
    // destroyed meanwhile.
    QSet<xcb_window_t> pending;
    QSet<xcb_window_t> destroyed;
};

} // namespace

void CloseWindowsTakenAway() {
    xcb_connection_t* connection = platform::XConnection();
    if (connection == nullptr) {
        return;
    }
    QCoreApplication* application = QCoreApplication::instance();
    application->installNativeEventFilter(new LostWindowWatch(connection, application));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The watch for windows another X client takes away; CMake builds this file
// with Qt's X11 platform, app/platform/nox11.cpp without it.
#include "app/platform.h"
#include "app/platform/x11reply.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QSet>
#include <QWindow>

namespace {

using platform::AskAtom;
using platform::Atom;
using platform::ReplyPtr;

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
    xcb_connection_t* connection = platform::XConnection();
    if (connection == nullptr) {
        return;
    }
    QCoreApplication* application = QCoreApplication::instance();
    application->installNativeEventFilter(new LostWindowWatch(connection, application));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The watch for windows another X client destroys; CMake builds this file
// with Qt's X11 platform, app/platform/nox11.cpp without it.
#include "app/platform.h"
#include "app/platform/x11reply.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace {

// An X server that shuts down (XWayland as its compositor ends) destroys the
// windows too, and answers no more requests: Qt's X11 platform then ends the
// program with its failure status, which a close must not pre-empt.
bool ServerAnswers() {
    xcb_connection_t* connection = platform::XConnection();
    const platform::ReplyPtr<xcb_get_input_focus_reply_t> answer(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return answer != nullptr;
}

// Qt takes no notice when another client destroys one of its X windows: a
// visible window would stay open with nothing on the screen, and a hidden one
// would be shown again through the X window that is gone. The server's
// DestroyNotify for one of our windows is certain: Qt's own destruction of a
// window drops its native window before the event comes back, so only another
// client's shows up here. Unmapping is left alone: a window manager unmaps to
// iconify, to switch workspaces and to restart, and in the event alone that
// cannot be told from a window taken away for good.
class DestroyedWindowWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        // The whole type, the sent-event bit included: any client can send a
        // DestroyNotify of its own making, and only the server's is a destroy.
        if (type != "xcb_generic_event_t" ||
            static_cast<const xcb_generic_event_t*>(message)->response_type != XCB_DESTROY_NOTIFY) {
            return false;
        }
        const xcb_window_t id = static_cast<const xcb_destroy_notify_event_t*>(message)->window;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            // winId() of a window without a native one would make one.
            if (window->handle() == nullptr || window->winId() != id) {
                continue;
            }
            if (window->isVisible()) {
                // Nothing can be shown in its place: the program goes on as
                // from a window manager's close, once Qt is done with the event.
                QMetaObject::invokeMethod(
                    window,
                    [guard = QPointer<QWindow>(window)] {
                        if (guard && guard->isVisible() && ServerAnswers()) {
                            guard->close();
                        }
                    },
                    Qt::QueuedConnection);
            } else {
                // Shown again, it gets a new native window; the widget follows.
                window->destroy();
            }
        }
        return false;
    }
};

} // namespace

void CloseWindowsTakenAway() {
    if (platform::XConnection() == nullptr) {
        return;
    }
    static DestroyedWindowWatch watch;
    QCoreApplication::instance()->installNativeEventFilter(&watch);
}

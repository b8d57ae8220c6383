// SPDX-License-Identifier: GPL-3.0-or-later
// The frame a window manager will put around a window, asked for before the
// window is mapped; CMake builds this file with Qt's X11 platform,
// app/platform/nox11.cpp without it.
#include "app/platform.h"
#include "app/platform/x11reply.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <thread>

using platform::AskAtom;
using platform::Atom;
using platform::ReplyPtr;

bool FrameBeforeFirstMap(QWindow* window, QMargins& frame) {
    // Once a window manager has left a request unanswered, no window waits again.
    static bool answers = true;
    xcb_connection_t* connection = platform::XConnection();
    if (!answers || connection == nullptr || window == nullptr) {
        return false;
    }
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
    // until it is there: at once for the first two milliseconds (a read
    // waits for the server's reply, not on the processor), then every
    // 100 µs. A sleep at once would add its own wake-up, on a busy machine
    // far longer than the answer, to the wait before the window maps.
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto eager = start + std::chrono::milliseconds(2);
    const auto deadline = start + std::chrono::milliseconds(25);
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
        if (Clock::now() >= eager) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    } while (Clock::now() < deadline);
    answers = false;
    return false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/application.h"
#include "app/startup.h"
#include "forms/Unit1.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <limits>

// Runs a Qt Test class inside the program's own application object, so the
// error box and the font substitutions are the program's.
#define PYRLAX_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char** argv) {                                                              \
        Application app(argc, argv);                                                               \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// Runs `call` and closes with OK each error box that opens meanwhile, after
// handing it to `inspect`; after `limit` boxes it stops watching. Returns how
// many opened.
inline int CountErrorBoxes(const std::function<void()>& call,
                           const std::function<void(QMessageBox*)>& inspect = {},
                           int limit = std::numeric_limits<int>::max()) {
    int boxes = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (++boxes == limit) {
                poll.stop();
            }
            if (inspect) {
                inspect(box);
            }
            box->button(QMessageBox::Ok)->click();
        }
    });
    poll.start(5);
    call();
    return boxes;
}

// Runs `trigger`, which is expected to open the error box; hands the box to
// `inspect` and presses OK. Returns whether a box opened. A second box is
// left open.
inline bool ExpectErrorBox(const std::function<void()>& trigger,
                           const std::function<void(QMessageBox*)>& inspect) {
    bool seen = false;
    bool opened = false;
    CountErrorBoxes(
        [&] {
            trigger();
            opened = QTest::qWaitFor([&] { return seen; }, 2000);
        },
        [&](QMessageBox* box) {
            seen = true;
            inspect(box);
        },
        1);
    return opened;
}

// Types ASCII text into a window as the keyboard would: each key goes where
// the window's focus sends it.
inline void TypeText(QWindow* window, const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        QTest::keyClick(window, *c);
    }
}

// The offscreen platform does not deactivate a window that is hidden, so a
// window shown again is not made active for the widgets, as a window manager
// would; this completes that by hand.
inline void ActivateForWidgets(QWidget* window) {
    if (QApplication::activeWindow() != window) {
        QApplication::setActiveWindow(window);
    }
}

// Waits until the window is the active one, for the window system and for the
// widgets (see ActivateForWidgets).
inline bool WaitActive(QWidget* window) {
    if (!QTest::qWaitForWindowActive(window)) {
        return false;
    }
    ActivateForWidgets(window);
    return QApplication::activeWindow() == window;
}

// Shows a window and waits until it is the active one.
inline bool ShowActive(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    return WaitActive(window);
}

// Opens `window` as the menu's `button` does, from the active menu, and waits
// until it is the active one.
inline bool OpenFromMenu(void (TForm1::*button)(), QWidget* window) {
    if (!ShowActive(Form1)) {
        return false;
    }
    (Form1->*button)();
    return WaitActive(window);
}

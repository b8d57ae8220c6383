// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test help for the windows and the program: runs in the program's own
// application object. Includes the controls' help (support/controls.h).
#include "app/application.h"
#include "app/startup.h"
#include "forms/Unit1.h"
#include "support/controls.h"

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

// Opens `window` as the menu's `button` does, from the active menu, and waits
// until it is the active one.
inline bool OpenFromMenu(void (TForm1::*button)(), QWidget* window) {
    if (!ShowActive(Form1)) {
        return false;
    }
    (Form1->*button)();
    return WaitActive(window);
}

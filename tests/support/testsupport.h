#pragma once

#include "app/application.h"
#include "app/startup.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

// Runs a Qt Test class inside the program's own application object, so the
// error box and the font substitutions are the program's.
#define PYRLAX_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char** argv) {                                                              \
        Application app(argc, argv);                                                               \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// Runs `trigger`, which is expected to open the error box; hands the box to
// `inspect` and presses OK. Returns whether a box opened.
inline bool ExpectErrorBox(const std::function<void()>& trigger,
                           const std::function<void(QMessageBox*)>& inspect) {
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll.stop();
            seen = true;
            inspect(box);
            box->button(QMessageBox::Ok)->click();
        }
    });
    poll.start(5);
    trigger();
    return QTest::qWaitFor([&] { return seen; }, 2000);
}

// Types ASCII text into a window as the keyboard would: each key goes where
// the window's focus sends it.
inline void TypeText(QWindow* window, const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        QTest::keyClick(window, *c);
    }
}

// Shows a window and waits until it is the active one. The offscreen platform
// does not deactivate a window that is hidden, so showing it again would not
// activate it for the widgets; that case is completed by hand.
inline bool ShowActive(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        return false;
    }
    if (QApplication::activeWindow() != window) {
        QApplication::setActiveWindow(window);
    }
    return QApplication::activeWindow() == window;
}

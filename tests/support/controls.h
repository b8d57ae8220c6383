// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test help for the controls: nothing here knows a window of the game, so the
// controls' tests link the controls' library alone.
#include "controls/fonts.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Runs a Qt Test class inside an application object set up as the program's
// is for its controls: the fonts substituted as the program substitutes them,
// and a closed window does not end the loop.
#define PYRLAX_CONTROLS_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char** argv) {                                                              \
        QApplication app(argc, argv);                                                              \
        QApplication::setQuitOnLastWindowClosed(false);                                            \
        InstallFontSubstitutions();                                                                \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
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

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

class QWidget;

// An error the window library raises, shown by the application's error box.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Gives a control the keyboard focus. Raises PlatformError when the control
// or its window is disabled or invisible.
void FocusControl(QWidget* control);

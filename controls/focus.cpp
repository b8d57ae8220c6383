// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/focus.h"

#include <QWidget>

void FocusControl(QWidget* control) {
    const QWidget* window = control->window();
    if (!control->isVisible() || !control->isEnabled() || !window->isVisible() ||
        !window->isEnabled()) {
        throw PlatformError("Cannot focus a disabled or invisible window");
    }
    control->setFocus(Qt::OtherFocusReason);
}

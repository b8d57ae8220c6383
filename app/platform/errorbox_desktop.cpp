// SPDX-License-Identifier: GPL-3.0-or-later
// The error box shown in a loop of its own, which returns once it is closed;
// CMake builds this file or app/platform/errorbox_web.cpp.
#include "app/platform.h"

#include <QMessageBox>

void ShowErrorBox(std::unique_ptr<QMessageBox> box, std::function<void()> closed) {
    box->exec();
    box.reset();
    closed();
}

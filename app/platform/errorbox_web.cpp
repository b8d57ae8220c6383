// SPDX-License-Identifier: GPL-3.0-or-later
// A web page cannot run a loop of its own inside a handler: the error box is
// opened and the handler goes on; CMake builds this file or
// app/platform/errorbox_desktop.cpp.
#include "app/platform.h"

#include <QMessageBox>

void ShowErrorBox(std::unique_ptr<QMessageBox> box, std::function<void()> closed) {
    QMessageBox* shown = box.release();
    QObject::connect(shown, &QDialog::finished, shown, [shown, closed = std::move(closed)] {
        shown->deleteLater();
        closed();
    });
    shown->open();
    // Qt's web platform shows every new window full screen.
    shown->showNormal();
}

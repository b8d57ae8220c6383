// SPDX-License-Identifier: GPL-3.0-or-later
// The surface format the windows ask for on an 8-bit screen, and whether a
// window can be painted at all.
#include "app/platform/internal.h"

#include <QBackingStore>
#include <QPaintDevice>
#include <QRegion>
#include <QScreen>
#include <QSurfaceFormat>
#include <QWindow>

void platform::ChooseSurfaceFormat(const QScreen& screen) {
    if (screen.depth() > 8) {
        return;
    }
    // An 8-bit screen may also offer a deeper visual (the Composite
    // extension's 32-bit ones); Qt's X11 backing store cannot paint through a
    // PseudoColor one.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
}

bool platform::WindowCanBePainted() {
    QWindow window;
    window.setSurfaceType(QSurface::RasterSurface);
    window.resize(1, 1);
    window.create();
    if (window.handle() == nullptr) {
        return false;
    }
    QBackingStore store(&window);
    store.resize(QSize(1, 1));
    store.beginPaint(QRegion(0, 0, 1, 1));
    const QPaintDevice* device = store.paintDevice();
    const bool paintable = device != nullptr && device->paintEngine() != nullptr;
    store.endPaint();
    return paintable;
}

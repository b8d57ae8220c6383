// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/image.h"

#include "controls/accessible.h"
#include "controls/jpeg.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

namespace {

bool PalettedScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->depth() <= 8;
}

// Loads a picture file: JPEG through our own decoder (for the palette of an
// 8-bit screen), BMP without probing, anything else through Qt.
QImage LoadPicture(const QString& path) {
    if (path.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
        path.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw JpegError("Cannot open " + path.toStdString());
        }
        return DecodeJpeg(file.readAll(), PalettedScreen());
    }
    if (path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) {
        QImageReader reader(path, "BMP");
        reader.setAutoDetectImageFormat(false); // no probing through every image plugin
        return reader.read();
    }
    return QImage(path);
}

} // namespace

Image::Image(QWidget* parent) : QWidget(parent) {
    InstallAccessibleInterfaces();
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Image::setPicture(const QString& resource) {
    source = resource;
    decoded = resource.isEmpty() ? QImage() : LoadPicture(resource);
    // Kept in the format windows paint in, so that drawing it is a plain copy.
    // Another format is converted row by row at every paint, and for a picture
    // of more than about a hundred rows Qt hands that work to a pool of
    // threads it starts for it.
    if (!decoded.isNull()) {
        decoded.convertTo(decoded.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                    : QImage::Format_RGB32);
    }
    fitToPicture();
    update();
}

void Image::setAutoSize(bool on) {
    autoSizing = on;
    fitToPicture();
}

QSize Image::sizeHint() const {
    return decoded.isNull() ? QSize() : decoded.size();
}

void Image::fitToPicture() {
    if (autoSizing && !decoded.isNull()) {
        resize(decoded.size());
    }
}

void Image::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Smooth when the screen scales the window, so pictures do not go blocky.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), palette().color(backgroundRole()));
    if (!decoded.isNull()) {
        painter.drawImage(0, 0, decoded);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/image.h"

#include "controls/jpeg.h"

#include <QAccessibleWidget>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPaintEvent>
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

// What assistive technology is told of a picture box: a graphic with the image
// interface, named and described by its accessible name and description, which
// the window sets to say what it shows.
class ImageAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit ImageAccessible(Image* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ImageInterface) {
            return static_cast<QAccessibleImageInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QString imageDescription() const override {
        const QString description = text(QAccessible::Description);
        return description.isEmpty() ? text(QAccessible::Name) : description;
    }
    QSize imageSize() const override {
        const QImage& picture = static_cast<Image*>(widget())->image();
        return picture.isNull() ? widget()->size() : picture.size();
    }
    QPoint imagePosition() const override { return widget()->mapToGlobal(QPoint(0, 0)); }
};

// Qt asks the factories with each class name of the object in turn, from its
// own class upwards: the object is of the class its key names.
QAccessibleInterface* ImageInterface(const QString& key, QObject* object) {
    return key == QLatin1String("Image") ? new ImageAccessible(static_cast<Image*>(object))
                                         : nullptr;
}

} // namespace

Image::Image(QWidget* parent) : QWidget(parent) {
    // Before any accessibility event can make Qt pick an interface; Qt keeps
    // each factory once.
    QAccessible::installFactory(&ImageInterface);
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
    scaleForScreen();
    fitToPicture();
    update();
}

void Image::scaleForScreen() {
    const qreal ratio = devicePixelRatioF();
    shown = decoded;
    if (!decoded.isNull() && ratio != 1) {
        // Drawn scaled by a smooth painter, as the screen's own painter would
        // draw the picture, so that it does not go blocky and keeps its pixels.
        shown = QImage((QSizeF(decoded.size()) * ratio).toSize(), decoded.format());
        shown.fill(Qt::transparent);
        shown.setDevicePixelRatio(ratio);
        QPainter painter(&shown);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(0, 0, decoded);
    }
    shown.setDevicePixelRatio(ratio);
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

void Image::paintEvent(QPaintEvent* event) {
    // Moved to a screen of another scale since: scaled again, once.
    if (shown.devicePixelRatio() != devicePixelRatioF()) {
        scaleForScreen();
    }
    QPainter painter(this);
    const QColor background = palette().color(backgroundRole());
    // Rectangle by rectangle of what needs painting: the picture then goes to
    // the screen as a plain copy. Through a clip of any other shape (the
    // about window's labels lie on its picture) Qt blends it span by span,
    // and hands a large one to a pool of threads it starts for it.
    for (const QRect& area : event->region()) {
        painter.setClipRect(area);
        painter.fillRect(area, background);
        if (!shown.isNull()) {
            painter.drawImage(0, 0, shown);
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

// A picture box. The picture comes from a resource: JPEG through our libjpeg
// decoder (paletted on screens of 8 bits per pixel or fewer), anything else
// through Qt. With autoSize on the box takes the picture's size.
class Image : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)

public:
    explicit Image(QWidget* parent = nullptr);

    QString picture() const { return source; }
    void setPicture(const QString& resource);
    bool autoSize() const { return autoSizing; }
    void setAutoSize(bool on);

    const QImage& image() const { return decoded; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToPicture();
    // Makes `shown`: the picture in the screen's own pixels, at its scale.
    void scaleForScreen();

    QString source;
    QImage decoded;
    QImage shown;
    bool autoSizing = true;
};

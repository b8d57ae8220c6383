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

// Decodes a JPEG picture of the resources on a thread of its own, for a
// picture box that will show it: the first box given that picture takes it,
// waiting for the thread if need be, and decodes it itself on a screen of 8
// bits per pixel or fewer (the thread decodes for true colour only) or when
// the thread failed (reporting the failure as always). Call after the
// resources are registered, before the application object exists, so that
// the decoding runs while the toolkit starts. EndDecodeAhead() waits for the
// thread and drops a picture no box took.
void DecodeAhead(const QString& resource);
void EndDecodeAhead();

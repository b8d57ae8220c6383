// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

#include <stdexcept>

// libjpeg's errors, reported as an exception instead of its default exit().
class JpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JpegInfo {
    int width = 0;
    int height = 0;
    int components = 0;
    int precision = 0;
    bool progressive = false;
    bool jfif = false;
};

// Reads the header only.
JpegInfo ReadJpegInfo(const QByteArray& data);

// Decodes at full size in one pass with block smoothing. True colour gives a
// 24-bit RGB image; paletted gives an 8-bit image quantised to 236 colours,
// for screens of 8 bits per pixel or fewer.
QImage DecodeJpeg(const QByteArray& data, bool paletted = false);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The file formats picgen writes. JPEGs go through libjpeg; BMP and ICO are
// written byte by byte, so the headers are exactly the plain, uncompressed
// variants and nothing else.

#include <QByteArray>
#include <QImage>

#include <vector>

class QPainterPath;

namespace picgen {

// A true-colour BMP of 24 or 32 bits per pixel: BITMAPINFOHEADER, BI_RGB,
// rows bottom-up, 96 dots per inch.
QByteArray EncodeBmp(const QImage& image, int bitsPerPixel);

// An icon file holding one 16-colour picture drawn in the classic palette,
// every pixel opaque. Exits with a message on a colour outside the palette.
QByteArray EncodeIco16(const QImage& image);

// An icon file of several images: 16-colour DIBs as EncodeIco16 writes them,
// 32-bit DIBs with alpha, or PNG (what Windows reads for 256 × 256).
enum class IcoKind { Palette16, TrueColour, Png };
struct IcoImage {
    QImage picture;
    IcoKind kind;
};
QByteArray EncodeIcoSet(const std::vector<IcoImage>& images);

// An 8-bit, three-component YCbCr JPEG with a JFIF header, progressive or
// baseline, colour at full resolution.
QByteArray EncodeJpeg(const QImage& picture, bool progressive);

QByteArray EncodePng(const QImage& image);

// The path as SVG path data, in the path's own coordinates.
QByteArray SvgPathData(const QPainterPath& path);

} // namespace picgen

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// Reads the pictures of an icon file (.ico) by itself, without Qt's image
// plugins, whose loading costs more than the reading: every picture must be
// an uncompressed bitmap of 1, 4 or 8 bits per pixel with its palette and
// transparency mask, the form classic icon editors write. Returns no picture
// at all when one is in another form (true colour, PNG) or the file is
// damaged; Qt's ICO plugin reads those. The pictures come as ARGB32, a pixel
// whose mask bit is set fully transparent.
QList<QImage> DecodeIcon(const QByteArray& data);

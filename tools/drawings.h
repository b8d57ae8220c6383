// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's pictures, drawn with QPainter from fixed shapes and seeded
// noise, so they come out the same on every machine.

#include <QByteArray>
#include <QImage>

namespace picgen {

QImage DrawEngine(); // 161 × 179: the fire engine, ladder raised
QImage DrawWater();  // 40 × 54: falling water
QImage DrawFire();   // 44 × 59: the flame motif, two colours
QImage DrawAbout();  // 301 × 201: the about window's background
QImage DrawIcon();   // 32 × 32: the flame motif in the icon palette's red and black
// The icon at size × size: DrawIcon's picture at 32, else the same motif in
// the same box scaled, antialiased (the Windows icon's other sizes).
QImage DrawIconAt(int size);

// The icon's motif as a scalable picture, in the same box as DrawIcon's.
QByteArray DrawIconSvg();

} // namespace picgen

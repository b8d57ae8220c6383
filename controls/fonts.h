// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

class QFont;
class QWidget;

// Controls give their fonts as a character height in pixels at 96 dpi; these
// read and set that height on top of whatever family and style a widget has.
int FontPixelSize(const QWidget* widget);
void SetFontPixelSize(QWidget* widget, int pixels);

// Asks for a metric-compatible family wherever a font the layouts name is not
// installed, so captions keep fitting their controls. Text is drawn from the
// one face a font resolves to, without falling back to other fonts glyph by
// glyph.
void InstallFontSubstitutions();

// Falls back to other fonts glyph by glyph again, for every window, if the
// face `font` resolves to lacks a character of `text`.
void KeepGlyphsOf(const QFont& font, QStringView text);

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

// Falls back to other fonts glyph by glyph for `widget`, and the children
// that take its font, if the face its font resolves to lacks a character of
// `text`.
void KeepGlyphsOf(QWidget* widget, QStringView text);

// KeepGlyphsOf for the window and each of its controls: every face they use
// (regular, bold, italic, …) is checked for `letters`.
void KeepWindowGlyphs(QWidget* window, QStringView letters);

// Whether `letters` (Cyrillic ones) can be drawn at all in `font`: by the face
// it resolves to, or by some other installed face once glyphs fall back.
bool SomeFaceHas(const QFont& font, QStringView letters);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QWidget>

#include <algorithm>

int FontPixelSize(const QWidget* widget) {
    return widget->font().pixelSize();
}

void SetFontPixelSize(QWidget* widget, int pixels) {
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

void InstallFontSubstitutions() {
    // Metric-compatible faces first; of DejaVu the condensed one, as the plain
    // one is wide enough to cut off the longest button captions.
    const QStringList sans = {QStringLiteral("Liberation Sans"),
                              QStringLiteral("Arimo"),
                              QStringLiteral("Arial"),
                              QStringLiteral("Helvetica"),
                              QStringLiteral("DejaVu Sans Condensed"),
                              QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("PROMT Helv Cyr"), sans);
    // Windows' own dialog face, the default font there; Wine names it without
    // shipping it, and would fall back to a serif face.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
    // With glyph merging on, every face Qt loads first has fontconfig sort
    // all fonts into a fallback list for its family, style and script, at
    // about a millisecond each. The stand-ins hold every letter the windows
    // show, so the windows draw from one face; KeepWindowGlyphs() and
    // KeepGlyphsOf() turn merging back on where a face drawn lacks one.
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::NoFontMerging);
    QGuiApplication::setFont(font);
}

namespace {

bool FaceHas(const QFont& font, QStringView text) {
    const QFontMetrics metrics(font);
    const QList<uint> characters = text.toUcs4();
    return std::all_of(characters.cbegin(), characters.cend(),
                       [&metrics](uint c) { return metrics.inFontUcs4(c); });
}

void MergeGlyphs(QWidget* widget) {
    QFont font = widget->font();
    font.setStyleStrategy(QFont::PreferDefault);
    widget->setFont(font);
}

} // namespace

void KeepGlyphsOf(QWidget* widget, QStringView text) {
    if ((widget->font().styleStrategy() & QFont::NoFontMerging) && !FaceHas(widget->font(), text)) {
        MergeGlyphs(widget);
    }
}

void KeepWindowGlyphs(QWidget* window, QStringView letters) {
    // One check per face; a widget that takes a font that falls back already
    // from its window needs none.
    QHash<QString, bool> faceHasLetters;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        const QFont font = widget->font();
        if (!(font.styleStrategy() & QFont::NoFontMerging)) {
            continue;
        }
        const QString key = font.key();
        auto known = faceHasLetters.constFind(key);
        if (known == faceHasLetters.cend()) {
            known = faceHasLetters.insert(key, FaceHas(font, letters));
        }
        if (!*known) {
            MergeGlyphs(widget);
        }
    }
}

bool SomeFaceHas(const QFont& font, QStringView letters) {
    return FaceHas(font, letters) || !QFontDatabase::families(QFontDatabase::Cyrillic).isEmpty();
}

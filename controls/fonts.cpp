// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/fonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>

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
    // show, so the windows draw from one face; KeepGlyphsOf() turns merging
    // back on where the face drawn lacks one.
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::NoFontMerging);
    QGuiApplication::setFont(font);
}

void KeepGlyphsOf(const QFont& font, QStringView text) {
    const QFontMetrics metrics(font);
    for (const char32_t c : text.toUcs4()) {
        if (!metrics.inFontUcs4(c)) {
            QFont merging = QGuiApplication::font();
            merging.setStyleStrategy(QFont::PreferDefault);
            QGuiApplication::setFont(merging);
            return;
        }
    }
}

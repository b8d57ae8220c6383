#include "controls/fonts.h"

#include <QFont>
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
}

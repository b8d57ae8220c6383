// SPDX-License-Identifier: GPL-3.0-or-later
// The guard against scale factors that make the windows unusable.
#include "app/platform/internal.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The usable range of a screen's scale: below half size the 11-pixel
// captions fall under 6 pixels, and at eight times the menu alone is wider
// than a 4K screen; outside it, and for a value that is no number, the
// windows are unusable or invisible.
constexpr double SmallestScale = 0.5;
constexpr double LargestScale = 8;

bool Usable(double scale) {
    return std::isfinite(scale) && scale >= SmallestScale && scale <= LargestScale;
}

// A factor as Qt reads it; NaN for one that is no number.
double Factor(const QByteArray& text) {
    bool number = false;
    const double factor = text.toDouble(&number);
    return number ? factor : std::nan("");
}

// The factors of QT_SCREEN_SCALE_FACTORS, in either of Qt's forms: a list
// by screen ("1;2") or by screen name ("HDMI-1=1;DP-1=2"), between ';'.
QList<double> ScreenFactors(const QByteArray& value) {
    QList<double> factors;
    for (const QByteArray& entry : value.split(';')) {
        if (!entry.isEmpty()) {
            factors += Factor(entry.mid(entry.lastIndexOf('=') + 1));
        }
    }
    return factors;
}

} // namespace

void platform::DropUnusableScaleFactor(const char* program) {
    // Qt takes an empty variable as not set.
    const QByteArray global = qgetenv("QT_SCALE_FACTOR");
    const QByteArray screens = qgetenv("QT_SCREEN_SCALE_FACTORS");
    const double scale = global.isEmpty() ? 1 : Factor(global);
    // Each screen is scaled by the product of the two.
    const QList<double> factors = screens.isEmpty() ? QList<double>{1} : ScreenFactors(screens);
    const bool usable = std::all_of(factors.cbegin(), factors.cend(),
                                    [scale](double factor) { return Usable(scale * factor); });
    if (usable) {
        return;
    }
    const QByteArray range =
        QByteArray::number(SmallestScale) + " to " + QByteArray::number(LargestScale);
    QByteArray why;
    if (!global.isEmpty() && (screens.isEmpty() || !Usable(scale))) {
        why = "QT_SCALE_FACTOR=" + global + ", which is not a scale from " + range;
    } else if (!global.isEmpty()) {
        why = "QT_SCALE_FACTOR=" + global + " with QT_SCREEN_SCALE_FACTORS=" + screens +
              ", which together do not scale every screen by " + range;
    } else {
        why = "QT_SCREEN_SCALE_FACTORS=" + screens + ", which does not scale every screen by " +
              range;
    }
    std::fprintf(stderr, "%s: ignoring %s; the windows open at scale 1\n", program,
                 why.constData());
    std::fflush(stderr);
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

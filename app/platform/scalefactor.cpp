// SPDX-License-Identifier: GPL-3.0-or-later
// The guard against screen scales that make the windows unusable.
#include "app/platform/internal.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>

#include <cmath>
#include <cstdio>

namespace {

// The usable range of a screen's scale: below half size the 11-pixel
// captions fall under 6 pixels, and at eight times the menu alone is wider
// than a 4K screen; outside it, and for a scale that is no number, the
// windows are unusable or invisible.
constexpr double SmallestScale = 0.5;
constexpr double LargestScale = 8;

// Whether this program set the environment for scale 1, which the programs
// it starts are not to inherit.
bool scaleOneSet = false;

} // namespace

bool platform::ScaleUsable(const char* program) {
    // The windows' fonts are given in pixels, so the device pixel ratio is
    // their whole scale, whatever set it: QT_SCALE_FACTOR,
    // QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI, Xft.dpi or the compositor.
    for (const QScreen* screen : QGuiApplication::screens()) {
        const double scale = screen->devicePixelRatio();
        if (std::isfinite(scale) && scale >= SmallestScale && scale <= LargestScale) {
            continue;
        }
        std::fprintf(stderr,
                     "%s: ignoring a screen scale of %s, which is not one from %g to %g; the "
                     "windows open at scale 1\n",
                     program, QByteArray::number(scale).constData(), SmallestScale, LargestScale);
        std::fflush(stderr);
        qunsetenv("QT_SCALE_FACTOR");
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
        qputenv("QT_ENABLE_HIGHDPI_SCALING", QByteArrayLiteral("0"));
        qputenv("QT_FONT_DPI", QByteArrayLiteral("96"));
        scaleOneSet = true;
        return false;
    }
    if (scaleOneSet) {
        qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
        qunsetenv("QT_FONT_DPI");
    }
    return true;
}

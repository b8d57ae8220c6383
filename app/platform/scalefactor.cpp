// SPDX-License-Identifier: GPL-3.0-or-later
// The guard against a QT_SCALE_FACTOR that makes the windows unusable.
#include "app/platform/internal.h"

#include <QByteArray>
#include <QtGlobal>

#include <cmath>
#include <cstdio>

namespace {

// The usable range of QT_SCALE_FACTOR: below half size the 11-pixel captions
// fall under 6 pixels, and at eight times the menu alone is wider than a 4K
// screen; outside it, and for a value that is no number, the windows are
// unusable or invisible.
constexpr double SmallestScale = 0.5;
constexpr double LargestScale = 8;

} // namespace

void platform::DropUnusableScaleFactor(const char* program) {
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        return;
    }
    const QByteArray value = qgetenv("QT_SCALE_FACTOR");
    bool number = false;
    const double scale = value.toDouble(&number);
    if (number && std::isfinite(scale) && scale >= SmallestScale && scale <= LargestScale) {
        return;
    }
    std::fprintf(stderr,
                 "%s: ignoring QT_SCALE_FACTOR=%s, which is not a scale from %g to %g; the windows "
                 "open at scale 1\n",
                 program, value.constData(), SmallestScale, LargestScale);
    std::fflush(stderr);
    qunsetenv("QT_SCALE_FACTOR");
}

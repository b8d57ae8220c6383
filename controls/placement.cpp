// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/placement.h"

#include <algorithm>

namespace {

// One dimension: the window's start, its length, the area's start and length.
int FitSpan(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) {
        return areaStart;
    }
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QPoint FitIntoArea(const QRect& window, const QRect& area) {
    return {FitSpan(window.x(), window.width(), area.x(), area.width()),
            FitSpan(window.y(), window.height(), area.y(), area.height())};
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

// Where a window whose outer rectangle is `window` opens inside `area`, the
// available part of its screen: at its own place when it fits there, else
// moved just enough to fit. In a dimension where it is larger than the area
// it goes to the area's left or top edge, so that its title bar and top-left
// corner stay reachable.
QPoint FitIntoArea(const QRect& window, const QRect& area);

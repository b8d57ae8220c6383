// SPDX-License-Identifier: GPL-3.0-or-later
// The font configuration of Qt's fontconfig font database, read ahead; CMake
// builds this file where Qt uses fontconfig, app/platform/nofontconfig.cpp
// elsewhere.
#include "app/platform.h"

#include <fontconfig/fontconfig.h>

void LoadFontConfiguration() {
    // The configuration and the font caches are the library's, one per
    // process: Qt's own FcInit() at its first font look-up then finds them
    // loaded. A failure is left for that call to meet and report.
    FcInit();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop's faces are the system's own; CMake builds this file or
// app/platform/fonts_web.cpp.
#include "app/platform.h"

bool AddEmbeddedFonts() {
    return false;
}

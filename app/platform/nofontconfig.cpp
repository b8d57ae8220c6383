// SPDX-License-Identifier: GPL-3.0-or-later
// Where Qt does not use fontconfig, its font database has nothing to read ahead.
#include "app/platform.h"

void BeginReadingFontConfiguration() {}

void EndReadingFontConfiguration() {}

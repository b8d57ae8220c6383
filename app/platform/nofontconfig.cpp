// SPDX-License-Identifier: GPL-3.0-or-later
// Where Qt does not use fontconfig, its font database reads nothing ahead.
#include "app/platform.h"

void LoadFontConfiguration() {}

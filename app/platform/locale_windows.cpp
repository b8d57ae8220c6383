// SPDX-License-Identifier: GPL-3.0-or-later
// Windows hands window titles to the system in UTF-16, whatever the C
// library's locale; CMake builds this file or app/platform/locale_posix.cpp.
#include "app/platform.h"

void UseUtf8Characters() {}

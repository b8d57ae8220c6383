// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer's part for systems other than Windows; CMake builds this
// file or app/platform_windows.cpp.
#include "app/platform.h"

void InstallLinkOpener() {}

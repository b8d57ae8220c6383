// SPDX-License-Identifier: GPL-3.0-or-later
// Links opened through Qt's own desktop services, as they are elsewhere than
// on Windows; CMake builds this file or app/platform/linkopener_windows.cpp.
#include "app/platform.h"

void InstallLinkOpener() {}

// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop program may start threads; CMake builds this file or
// app/platform/threads_web.cpp.
#include "app/platform.h"

bool WorkAheadOnThreads() {
    return true;
}

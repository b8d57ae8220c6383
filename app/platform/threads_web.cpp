// SPDX-License-Identifier: GPL-3.0-or-later
// Qt for the web is built without threads, so that the page needs no
// cross-origin isolation from its host; CMake builds this file or
// app/platform/threads_desktop.cpp.
#include "app/platform.h"

bool WorkAheadOnThreads() {
    return false;
}

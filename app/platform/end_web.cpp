// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's event loop in a web page never returns to main, and ending it leaves
// the windows on the page: the runtime is ended instead, which the page shows
// (packaging/web/pyrlax.html); CMake builds this file or
// app/platform/end_desktop.cpp.
#include "app/platform.h"

#include <emscripten.h>

void EndProgram(int status) {
    emscripten_force_exit(status);
}

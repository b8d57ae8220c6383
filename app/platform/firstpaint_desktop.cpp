// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop window is drawn once it is mapped, when the program waits for
// nothing else: what may wait for the first paint runs at once. CMake builds
// this file or app/platform/firstpaint_web.cpp.
#include "app/platform.h"

void AfterFirstPaint(std::function<void()> work) {
    work();
}

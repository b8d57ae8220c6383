// SPDX-License-Identifier: GPL-3.0-or-later
// A web page has no signals; what ends it is the page being closed or left,
// which ends the program as the menu's "Выход" does; CMake builds this file,
// app/platform/signals_posix.cpp or signals_windows.cpp.
#include "app/platform.h"

#include <emscripten/html5.h>

#include <utility>

namespace {

std::function<void()> endProgram;

const char* PageClosing(int /*eventType*/, const void* /*reserved*/, void* /*userData*/) {
    if (endProgram) {
        std::exchange(endProgram, nullptr)();
    }
    return nullptr; // no question to the user: the page goes
}

} // namespace

void CatchTerminationSignals() {}

void EndOnTerminationSignals(std::function<void()> end) {
    endProgram = std::move(end);
    emscripten_set_beforeunload_callback(nullptr, PageClosing);
}

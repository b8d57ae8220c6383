// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration of Qt's fontconfig font database, read ahead on a thread
// of its own; CMake builds this file where Qt uses fontconfig,
// app/platform/nofontconfig.cpp elsewhere.
#include "app/platform.h"

#include <fontconfig/fontconfig.h>

#include <system_error>
#include <thread>

namespace {

std::thread reader;

} // namespace

void BeginReadingFontConfiguration() {
    try {
        // The configuration and the font caches are the library's, one per
        // process: Qt's own FcInit() at its first font look-up then finds them
        // loaded. A failure is left for that call to meet and report.
        reader = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads it at its first font look-up.
    }
}

void EndReadingFontConfiguration() {
    if (reader.joinable()) {
        reader.join();
    }
}

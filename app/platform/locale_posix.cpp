// SPDX-License-Identifier: GPL-3.0-or-later
// The C library's character type made UTF-8; CMake builds this file or
// app/platform/locale_windows.cpp.
#include "app/platform.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

void UseUtf8Characters() {
    // The C library's own UTF-8 locale, which every current system has.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The standard error stream held back in a file while the platform starts;
// CMake builds this file or app/platform/standarderror_windows.cpp.
#include "app/platform/internal.h"

#include <cstdio>
#include <unistd.h>

namespace {

std::FILE* heldOutput = nullptr;
int savedStandardError = -1;

} // namespace

void platform::HoldStandardError() {
    std::fflush(stderr);
    heldOutput = std::tmpfile();
    savedStandardError = heldOutput ? dup(STDERR_FILENO) : -1;
    if (savedStandardError < 0 || dup2(fileno(heldOutput), STDERR_FILENO) < 0) {
        if (savedStandardError >= 0) {
            close(savedStandardError);
            savedStandardError = -1;
        }
        if (heldOutput) {
            std::fclose(heldOutput);
            heldOutput = nullptr;
        }
    }
}

void platform::ReleaseStandardError(bool replay) {
    if (savedStandardError < 0) {
        return;
    }
    std::fflush(stderr);
    dup2(savedStandardError, STDERR_FILENO);
    close(savedStandardError);
    savedStandardError = -1;
    if (replay) {
        std::rewind(heldOutput);
        char buffer[4096];
        size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, heldOutput)) > 0) {
            std::fwrite(buffer, 1, count, stderr);
        }
        std::fflush(stderr);
    }
    std::fclose(heldOutput);
    heldOutput = nullptr;
}

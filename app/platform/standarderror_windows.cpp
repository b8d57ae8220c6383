// SPDX-License-Identifier: GPL-3.0-or-later
// A windowed Windows program has no standard error stream to hold back while
// the platform starts; CMake builds this file or
// app/platform/standarderror_posix.cpp.
#include "app/platform/internal.h"

void platform::HoldStandardError() {}

void platform::ReleaseStandardError(bool /*replay*/) {}

// SPDX-License-Identifier: GPL-3.0-or-later
// Windows ends a windowed program through its windows' close requests, which
// the windows already handle; CMake builds this file or
// app/platform/signals_posix.cpp.
#include "app/platform.h"

void CatchTerminationSignals() {}

void EndOnTerminationSignals(std::function<void()> /*end*/) {}

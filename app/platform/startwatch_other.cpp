// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program cannot start itself again (Windows, a web page), it goes
// on as it is, unwatched, with its output as it comes and the runtime
// directory the system gives; CMake builds this
// file or app/platform/startwatch_posix.cpp.
#include "app/platform/internal.h"

const int platform::StartupBound = 0;

void platform::BeginHoldingOutput() {}

bool platform::HoldMessage(const QByteArray& /*text*/) {
    return false;
}

void platform::PassHeldOutputFromHere() {}

QString platform::EndHoldingOutput(bool /*pass*/) {
    return {};
}

void platform::WatchStartup(void (* /*expired*/)()) {}

void platform::EndWatchingStartup() {}

void platform::BorrowRuntimeDirectory() {}

void platform::ReturnRuntimeDirectory() {}

void platform::StartAgain(const QString& /*line*/) {}

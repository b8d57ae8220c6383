// SPDX-License-Identifier: GPL-3.0-or-later
// The program's first code where executables are ELF files: the dynamic
// loader runs the executable's .preinit_array before any library's own
// start-up, so from then on a termination signal waits for the event loop.
// CMake builds this file into the program itself (a library's entries there
// are not run).
#include "app/platform.h"

namespace {

[[gnu::used,
  gnu::section(".preinit_array")]] void (*const holdSignalsFirst)() = HoldTerminationSignals;

} // namespace

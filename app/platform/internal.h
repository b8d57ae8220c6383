// SPDX-License-Identifier: GPL-3.0-or-later
// What the platform layer's files (app/platform/) share among themselves; the
// rest of the program uses app/platform.h alone.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Sets or unsets a variable of the environment for Qt, keeping its first
// value for GiveEnvironmentBack; ChangedForQt says whether the program, or
// the one it started again from, changed it (app/platform/environment.cpp).
void SetForQt(const char* name, const QByteArray& value);
void UnsetForQt(const char* name);
bool ChangedForQt(const char* name);

// While Qt starts, what is written to stderr is held in an unnamed file, with
// Qt's messages that HoldMessage writes among it (false: nothing is held); a
// crash, an abort or a sanitizer's end meanwhile writes it all to stderr
// first. EndHoldingOutput puts stderr back, writes what was held since the
// last PassHeldOutputFromHere (or all) to it when `pass` is true, and returns
// the first line the libraries wrote themselves before Qt's first message.
void BeginHoldingOutput();
bool HoldMessage(const QByteArray& text);
void PassHeldOutputFromHere();
QString EndHoldingOutput(bool pass);

// Runs `expired` on a thread of its own unless EndWatchingStartup comes
// within StartupBound (app/platform/startwatch_posix.cpp); elsewhere nothing
// is watched.
extern const int StartupBound;
void WatchStartup(void (*expired)());
void EndWatchingStartup();

// Where the session names no runtime directory, makes a private one and
// names it in XDG_RUNTIME_DIR for Qt; ReturnRuntimeDirectory removes it, also
// inside a signal handler, and runs at exit (app/platform/runtimedir_posix.cpp).
void BorrowRuntimeDirectory();
void ReturnRuntimeDirectory();

// Says `line` on stderr and starts the program again with the environment as
// it now is, through exec, in this same process. Returns only where it cannot
// (elsewhere than on desktop POSIX systems it never can, and says nothing).
void StartAgain(const QString& line);

} // namespace platform

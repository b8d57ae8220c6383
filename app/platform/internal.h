// SPDX-License-Identifier: GPL-3.0-or-later
// What the platform layer's files (app/platform/) share among themselves; the
// rest of the program uses app/platform.h alone.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Whether QT_QPA_PLATFORM is the user's choice rather than ChoosePlatform's
// (app/platform/choice.cpp).
bool ChosenByUser();

// Sets or unsets a variable of the environment for Qt, keeping its first
// value for GiveEnvironmentBack; ChangedForQt says whether the program, or
// the one it started again from, changed it (app/platform/environment.cpp).
void SetForQt(const char* name, const QByteArray& value);
void UnsetForQt(const char* name);
bool ChangedForQt(const char* name);

// While Qt starts, what the libraries below it write to stderr themselves is
// held in an unnamed file. EndHoldingOutput puts stderr back, writes what
// was held to it when `pass` is true, and returns its first line.
void BeginHoldingOutput();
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

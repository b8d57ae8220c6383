// SPDX-License-Identifier: GPL-3.0-or-later
// What the platform layer's files (app/platform/) share among themselves; the
// rest of the program uses app/platform.h alone.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Whether QT_QPA_PLATFORM is the user's choice rather than ChoosePlatform's
// (app/platform/choice.cpp).
bool ChosenByUser();

// Whether every screen's scale, however it was set, leaves the windows
// usable. Where it does not, says so in one line that names `program`, and
// sets the environment so that the next application object opens every
// screen at scale 1 (app/platform/scalefactor.cpp).
bool ScaleUsable(const char* program);

// Qt's default platform where QT_QPA_PLATFORM names none: {"xcb"} with Qt's
// X11 platform, none elsewhere (app/platform/x11server.cpp, nox11.cpp).
QStringList DefaultPlatform();

// Why the X server at DISPLAY cannot be reached, or nothing where it can; it
// opens a connection of its own (app/platform/x11server.cpp, nox11.cpp).
QString X11Unreachable();

} // namespace platform

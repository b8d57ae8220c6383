// SPDX-License-Identifier: GPL-3.0-or-later
// What the platform layer's files (app/platform/) share among themselves; the
// rest of the program uses app/platform.h alone.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QScreen;

namespace platform {

// Whether QT_QPA_PLATFORM is the user's choice rather than ChoosePlatform's
// (app/platform/choice.cpp).
bool ChosenByUser();

// Ignores an unusable QT_SCALE_FACTOR with a one-line warning that names
// `program` (app/platform/scalefactor.cpp).
void DropUnusableScaleFactor(const char* program);

// Libraries under Qt (libwayland's client, say) write to the standard error
// stream directly; while the platform starts, that goes to a file instead.
// Releasing gives the stream back; with `replay`, what was written to it
// meanwhile is written out now. Only POSIX systems hold it back
// (app/platform/standarderror_posix.cpp, standarderror_windows.cpp).
void HoldStandardError();
void ReleaseStandardError(bool replay);

// On a screen of 8 bits or fewer per pixel, makes the windows ask for a
// true-colour visual. WindowCanBePainted creates a window with the format the
// windows ask for and tells whether its backing store has a paint engine
// (app/platform/surfaceformat.cpp).
void ChooseSurfaceFormat(const QScreen& screen);
bool WindowCanBePainted();

// The screens of the X server at `display` (a DISPLAY value, its screen
// number left out), or 0 where no server answers. It opens a connection of
// its own, as it serves where Qt's X11 platform did not start; without Qt's
// X11 platform it returns 0 (app/platform/x11display.cpp, nox11.cpp).
int XServerScreens(const QByteArray& display);

// With Qt's X11 platform, once the X server has gone, calls `gone`, which
// must not return, before Qt or the X library say anything (app/platform/
// x11display.cpp); elsewhere this does nothing (nox11.cpp).
void OnXServerGone(void (*gone)());

// The wording of a failed start-up (app/platform/startupfailure.cpp).

// A platform Qt tried and could not start, with what was said meanwhile.
struct Attempt {
    QString platform;
    bool installed = true;
    QStringList said;
};

QString FirstLine(const QString& text);
// The text between the first pair of double quotes.
QString Quoted(const QString& text);
// "X11" and "Wayland" for Qt's names of them; any other name as it is.
QString PlatformLabel(const QString& platform);
// What the toolkit said while a platform tried to start, without its notice
// that it chose a runtime directory of its own, which is never the cause.
QStringList Said(const QStringList& messages);
// Why the start-up failed, from the platforms tried and Qt's fatal message
// (its own summary after every platform failed, or a platform's own fatal
// error): one part per platform tried.
QString PlatformsFailure(QList<Attempt> attempts, const QString& fatal);

} // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
// What the platform layer's files (app/platform/) share among themselves; the
// rest of the program uses app/platform.h alone.
#pragma once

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
// true-colour visual. Returns false when a window on the screen still has
// nothing to paint through, true on every deeper screen
// (app/platform/surfaceformat.cpp).
bool ChooseSurfaceFormat(const QScreen& screen);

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

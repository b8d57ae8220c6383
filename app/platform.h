// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer: what the program asks of the window system and the
// operating system. One file per job in app/platform/; where a job differs by
// system, CMakeLists.txt picks the file (`_posix` or `_windows`, X11 or none).
#pragma once

#include <QMargins>
#include <QSize>

#include <functional>
#include <memory>

class QMessageBox;
class QWindow;

// Windows open at fixed screen positions, which a Wayland client cannot
// choose: in a Wayland session with XWayland the program asks for Qt's X11
// platform (Wayland only if X fails), and with a Wayland compositor and no X
// display it asks for Qt's Wayland platform; a platform the user chose
// through QT_QPA_PLATFORM is left alone. It also asks for Qt's own event loop
// rather than GLib's, for a steadier game clock.
void ChoosePlatform();

// The start-up, in three steps around the application object's construction.
// BeginStartup, before it, holds back what Qt and the libraries below it say
// while the platform starts (a crash meanwhile shows it), and bounds the
// start-up's waits: a display that does not answer ends the program, a bus
// that does not answer starts it again with accessibility off, each with one
// line on stderr. A platform that cannot start ends the program with one line
// that names `programName` and Qt's own first reason, and exit status 1,
// instead of an abort. PlatformStarted, right after the construction, ends it
// so too when the platform opened no screen or cannot paint on it (on a
// screen of 8 bits per pixel it makes the windows ask for a true-colour
// visual, the Composite extension's 32-bit ones). It and EndStartup, once the
// largest window exists, start the program again at scale 1, with one line,
// where the screen's scale makes that window too small to read or too large
// for the screen. EndStartup then lets the held-back messages through, Qt's
// platform ones excepted; the start-up's bound ends once the event loop has
// run for a second.
void BeginStartup(const char* programName);
void PlatformStarted();
void EndStartup(QSize largestWindow);

// Gives back every variable of the environment the program set or unset for
// Qt (the platform, the event loop, the scale, the buses), so that the
// programs it starts, the ones that open links, inherit the environment it
// was started with. Call once Qt has read them all: when the menu is shown.
void GiveEnvironmentBack();

// Whether Qt's platform shows the windows on a desktop (X11, Wayland,
// Windows, a web page's canvas) rather than nowhere (offscreen, minimal, ...).
bool OnDesktop();

// Makes the C library's character type UTF-8 when the environment's locale is
// not (the POSIX one of containers and minimal servers, or an 8-bit one). Qt
// hands the X library every window title in UTF-8, and the X library encodes
// the legacy title (WM_NAME) from the locale's character set: in any other
// one window managers and tools read that title garbled. Only the character
// type changes; numbers, dates and the environment of programs started from
// here stay as they were. Call right after the application object exists
// (it sets the locale from the environment), before any window is created.
void UseUtf8Characters();

// Where no session bus runs (DBUS_SESSION_BUS_ADDRESS unset or empty, no bus
// socket in XDG_RUNTIME_DIR), libdbus would have dbus-launch start one for Qt's
// accessibility bridge, which outlives the program and writes its address
// under HOME. StartNoSessionBus, called before the application object, names
// an address that reaches no bus, so that Qt connects to none. A session bus
// that runs is used as before. Only POSIX systems do this.
void StartNoSessionBus();

// SIGTERM, SIGINT and SIGHUP (a session's logout, Ctrl+C in a terminal).
// CatchTerminationSignals, the first call of main, installs their handler:
// until the event loop runs, such a signal ends the program at once with
// status 0, as no window holds anything yet. EndOnTerminationSignals, called
// right before the event loop, hands them to it: `end` then runs there, as
// the handler of any other event would; where the loop does not end within
// a few seconds (it may wait on an X server that is stopped), the signal ends
// the program as its default action would. A signal the program was started
// with ignored stays ignored, one it was started with blocked stays blocked, and
// every other signal keeps its default. Only POSIX systems have these
// signals; elsewhere both do nothing.
void CatchTerminationSignals();
void EndOnTerminationSignals(std::function<void()> end);

// A visible window that another X client destroys (as `xdotool windowclose`
// does) gets a close request, as a window manager's close would send it; a
// hidden one is made again when it is next shown. Nothing a window manager
// does (iconify, another desktop, a restart) counts. Call once the
// application object exists; other window systems need nothing.
void CloseWindowsTakenAway();

// Where Qt's font database uses fontconfig, Qt reads fontconfig's
// configuration and font caches at its first font look-up, on the way to the
// first paint. BeginReadingFontConfiguration reads them on a thread of its
// own instead, while the toolkit starts; EndReadingFontConfiguration waits
// for it and ends the thread (call it before the first font look-up). Call
// the first before the application object exists, after anything that
// changes the environment (the library reads it). Elsewhere both do nothing.
void BeginReadingFontConfiguration();
void EndReadingFontConfiguration();

// On X11, with a window manager that answers _NET_REQUEST_FRAME_EXTENTS: the
// frame it will put around `window`, asked for before the window is mapped.
// Returns false elsewhere, and when no answer comes in time (from then on it
// no longer asks). Fits Form::FrameQuery.
bool FrameBeforeFirstMap(QWindow* window, QMargins& frame);

// Shows the error box and deletes it once it is closed, then runs `closed`.
// On the desktop the box runs a loop of its own and this returns after
// `closed`; in a web page, where no handler can wait for the user, it returns
// at once and `closed` runs later.
void ShowErrorBox(std::unique_ptr<QMessageBox> box, std::function<void()> closed);

// Adds the faces the program carries in its resources to Qt's font database:
// in a web page, where Qt finds none but its own fallback faces (the regular
// face at once, the others after the first paint). On the desktop the
// system's fonts serve and this does nothing. Call once the application
// object exists, before any window is created. Returns whether the windows
// now draw with the carried faces, which have every letter of every language
// the program speaks.
bool AddEmbeddedFonts();

// Runs `work` once the first window has painted, in a web page, where every
// step before that paint delays it; at once on the desktop. Call once the
// application object exists.
void AfterFirstPaint(std::function<void()> work);

// Ends the program with `status`: on the desktop the event loop ends once the
// handler that calls this is done, and main returns; in a web page, whose
// loop never returns to main, the runtime ends at once and the page says so.
// Fits Form::ProgramEnd.
void EndProgram(int status);

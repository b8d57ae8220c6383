#pragma once

#include <functional>

// Windows open at fixed screen positions, which a Wayland client cannot
// choose: in a Wayland session with XWayland the program asks for Qt's X11
// platform, unless the user chose a platform through QT_QPA_PLATFORM. It also
// asks for Qt's own event loop rather than GLib's, for a steadier game clock.
void ChoosePlatform();

// While the application object starts: the toolkit's own complaints about the
// window system are held back, and a platform that cannot start ends the
// program with one clear line on stderr and exit status 1 instead of an abort.
// EndStartupMessages() restores the normal message handling.
void BeginStartupMessages(const char* programName);
void EndStartupMessages();

// On a screen of 8 bits per pixel or fewer the windows ask for a true-colour
// visual: Qt's X11 backing store cannot paint through an 8-bit one, and a
// server may offer deeper visuals beside its 8-bit default (the Composite
// extension's 32-bit ones). Where it offers none, nothing can be drawn, and
// paint events are dropped instead of reaching widgets that fail on a painter
// that could not start. Pictures are still decoded for the 8-bit screen.
// Call once the application object exists, before any window is created.
void AdaptToEightBitScreen();

// SIGTERM, SIGINT and SIGHUP (a session's logout, Ctrl+C in a terminal) end the
// program through its event loop: `end` runs there, as the handler of any
// other event would, never inside the signal handler. A signal the program was
// started with ignored stays ignored; every other signal keeps its default.
// Call once the application object exists. Only POSIX systems have these
// signals; elsewhere this does nothing.
void EndOnTerminationSignals(std::function<void()> end);

// A visible window that another client takes away from the X server (destroys
// it, as `xdotool windowclose` does, or unmaps it for good, not iconified)
// gets a close request, as a window manager's close would send it. Call once
// the application object exists; other window systems need nothing.
void CloseWindowsTakenAway();

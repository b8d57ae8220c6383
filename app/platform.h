#pragma once

// Windows open at fixed screen positions, which a Wayland client cannot
// choose: in a Wayland session with XWayland the program asks for Qt's X11
// platform, unless the user chose a platform through QT_QPA_PLATFORM.
void ChoosePlatform();

// While the application object starts: the toolkit's own complaints about the
// window system are held back, and a platform that cannot start ends the
// program with one clear line on stderr and exit status 1 instead of an abort.
// EndStartupMessages() restores the normal message handling.
void BeginStartupMessages(const char* programName);
void EndStartupMessages();

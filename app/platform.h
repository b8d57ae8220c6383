#pragma once

// Windows open at fixed screen positions, which a Wayland client cannot
// choose: in a Wayland session with XWayland the program asks for Qt's X11
// platform, unless the user chose a platform through QT_QPA_PLATFORM.
void ChoosePlatform();

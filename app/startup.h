// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

class FormOnFirstUse;
class QIcon;

// What anything outside a window needs to know of it: the name tests and
// scripts call it by, its handle, and the object names of the menu's button
// that opens it (none for the menu) and of its own closing button. Its title
// is its layout's.
struct WindowFacts {
    const char* name;
    FormOnFirstUse* form;
    const char* opener;
    const char* closer;
};

// Every window of the program, the menu first; each is built the first time
// it is reached (forms/firstuse.h). The build reads the rows of this list as
// they stand in app/startup.cpp, one a line, and writes the table of the
// windows from them and the layouts (cmake/WindowTable.cmake).
std::span<const WindowFacts> Forms();

// Creates the menu, the main window; the other windows are built the first
// time they are used. DestroyForms() deletes every window that exists,
// the menu last.
void CreateForms();
void DestroyForms();

// Registers the static library's resources: the pictures, the icon and the
// translation. A second registration is no registration.
void RegisterResources();

// Seeds the random source as the two game units do before any window exists.
void InitialiseUnits();

// The program's icon, read from its resources.
QIcon ProgramIcon();

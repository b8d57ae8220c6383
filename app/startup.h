// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

class FormOnFirstUse;
class QIcon;

// Every window of the program, the menu first (Form1 to Form6); each is built
// the first time it is reached (forms/firstuse.h).
std::span<FormOnFirstUse* const> Forms();

// Creates the menu, the main window; the other five windows are built the
// first time they are used. DestroyForms() deletes every window that exists,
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

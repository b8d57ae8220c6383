// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QIcon;

// Registers the resources and starts decoding the menu's picture on a thread
// of its own, which CreateForms() ends: the picture decodes while the toolkit
// starts. Call before the application object exists, after anything that
// changes the environment (the thread's library reads it).
void BeginDecodingMenuPicture();

// Creates the menu, the main window. The other five windows are built the
// first time they are used (forms/firstuse.h). DestroyForms() deletes every
// window that exists, the menu last.
void CreateForms();
void DestroyForms();

// Seeds the random source as the two game units do before any window exists.
void InitialiseUnits();

// The program's icon, read from its resources.
QIcon ProgramIcon();

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What assistive technology (a screen reader, through AT-SPI on Linux) is told
// about the controls whose Qt base class says too little of them:
//  - a window is a frame named by its title (a bare QWidget would be a
//    nameless filler);
//  - a label is static text, named by its caption unless it has an accessible
//    name, read-only, with the text interface; one that reacts to clicks is a
//    link with the Press action, which clicks it;
//  - a shape is a graphic, a picture box a graphic with the image interface;
//    both are named and described by their accessible name and description,
//    which the window sets to say what they show.
// Buttons, spin boxes, sliders and text boxes keep the interfaces Qt gives
// their base classes.
//
// The controls install these from their constructors, before any
// accessibility event can make Qt pick an interface; calling it again does
// nothing.
void InstallAccessibleInterfaces();

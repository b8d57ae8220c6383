// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every letter beyond ASCII that the windows show, in their layouts
// (assets/*.ui) and from their handlers; tests/unit/letters_test.cpp reads
// them all and fails on one missing here. Each window checks that its fonts
// have them (Form::setLetters).
inline constexpr char16_t WindowLetters[] =
    u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя—«»";

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// WindowLetters: every letter beyond ASCII that the windows show in any of
// their languages, which the build collects (cmake/Letters.cmake) from the
// layouts (assets/*.ui), the handlers' strings and every translation
// (translations/*.ts). Each window checks that its fonts have them
// (Form::setLetters).
#include "windowletters.h"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/button.h"

#include "controls/fonts.h"

Button::Button(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
}

int Button::fontPixelSize() const {
    return FontPixelSize(this);
}

void Button::setFontPixelSize(int pixels) {
    SetFontPixelSize(this, pixels);
}

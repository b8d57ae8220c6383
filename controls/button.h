// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// A push button. Clicking it gives it the focus before clicked() fires on
// release; a disabled button can be neither clicked nor focused. Focused, it
// takes Enter and the keypad's Enter as it takes Space: down while the key is,
// clicked as it is released.
class Button : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize)

public:
    explicit Button(QWidget* parent = nullptr);

    int fontPixelSize() const;
    void setFontPixelSize(int pixels);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/button.h"

#include "controls/fonts.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <vector>

namespace {

// The style keeps each button face it draws, keyed by size, state and the
// palette's identity; but every widget holds its own copy of the palette it
// inherits, so no two buttons ever share a face. One copy for all the buttons
// whose colours are the same lets them share: a window's six buttons draw
// their face once rather than six times, pixel for pixel the same. A few
// palettes at most (one per window colour); past that, no sharing.
constexpr std::size_t MaxShared = 16;

QPalette SharedPalette(const QPalette& colours) {
    static std::vector<QPalette> shared;
    QPalette result = colours;
    auto known = std::find(shared.begin(), shared.end(), colours);
    if (known != shared.end()) {
        result = *known;
    } else if (shared.size() < MaxShared) {
        shared.push_back(colours);
    }
    // The group the widget's state picks (disabled, inactive) belongs to the
    // copy, not to the colours the copies share.
    result.setCurrentColorGroup(colours.currentColorGroup());
    return result;
}

} // namespace

Button::Button(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
}

int Button::fontPixelSize() const {
    return FontPixelSize(this);
}

void Button::setFontPixelSize(int pixels) {
    SetFontPixelSize(this, pixels);
}

bool Button::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QKeyEvent space(key->type(), Qt::Key_Space, key->modifiers(), QStringLiteral(" "),
                            key->isAutoRepeat());
            const bool handled = QPushButton::event(&space);
            event->setAccepted(space.isAccepted());
            return handled;
        }
    }
    return QPushButton::event(event);
}

void Button::paintEvent(QPaintEvent* /*event*/) {
    // As QPushButton paints itself, with the shared palette.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette = SharedPalette(option.palette);
    painter.drawControl(QStyle::CE_PushButton, option);
}

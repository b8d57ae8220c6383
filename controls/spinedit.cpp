// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/spinedit.h"

#include "controls/fonts.h"
#include "controls/spinrules.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QStyleOptionSpinBox>
#include <QStylePainter>

#include <limits>

namespace {
std::u16string_view View(const QString& text) {
    const QStringView view(text);
    return {view.utf16(), static_cast<std::size_t>(view.size())};
}

char16_t DecimalSeparator() {
    const QString separator = QLocale().decimalPoint();
    return separator.size() == 1 ? separator.front().unicode() : u'.';
}
} // namespace

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setFocusPolicy(Qt::StrongFocus); // the wheel neither steps nor focuses
    setText(QStringLiteral("0"));
    connect(&repeat, &QTimer::timeout, this, &SpinEdit::repeatStep);
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::announceValue);
    // Typed or pasted, any character may come in, not only the windows' own.
    connect(lineEdit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { KeepGlyphsOf(lineEdit(), text); });
}

// Qt's own spin boxes tell assistive technology of every new value. This
// one's value is its text, so it tells whenever the text reads as a new number.
void SpinEdit::announceValue() {
    const int now = value();
    if (now != announcedValue) {
        announcedValue = now;
        QAccessibleValueChangeEvent event(this, now);
        QAccessible::updateAccessibility(&event);
    }
}

void SpinEdit::setMinValue(int value) {
    minimum = value;
}

void SpinEdit::setMaxValue(int value) {
    maximum = value;
}

void SpinEdit::setIncrement(int value) {
    step = value;
}

int SpinEdit::fontPixelSize() const {
    return FontPixelSize(this);
}

void SpinEdit::setFontPixelSize(int pixels) {
    SetFontPixelSize(this, pixels);
}

void SpinEdit::setText(const QString& text) {
    lineEdit()->setText(text);
}

int SpinEdit::value() const {
    return SpinValue(View(text()), minimum);
}

void SpinEdit::setValue(int value) {
    setText(QString::number(qBound(minimum, value, maximum)));
}

void SpinEdit::stepBy(int steps) {
    constexpr qint64 lowest = std::numeric_limits<std::int32_t>::min();
    constexpr qint64 highest = std::numeric_limits<std::int32_t>::max();
    const auto delta = static_cast<std::int32_t>(qBound(lowest, qint64{steps} * step, highest));
    setText(QString::fromStdU16String(SpinStep(View(text()), delta, minimum, maximum)));
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    if (isReadOnly() || !isEnabled()) {
        return StepNone;
    }
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State SpinEdit::validate(QString& /*input*/, int& /*pos*/) const {
    // Any text is kept; it reads as the minimum when it is not a number.
    return QValidator::Acceptable;
}

void SpinEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        releaseButton();
    }
    QAbstractSpinBox::changeEvent(event);
}

void SpinEdit::focusInEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusInEvent(event);
    // A click places the cursor; a context menu, itself opened by the mouse,
    // hands the focus back to the box it came from as the box left it.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason) {
        selectAll();
    }
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    // Only a move to another control leaves the box; switching to another
    // window or opening the context menu keeps it the window's focused control.
    const bool leaves =
        event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (const auto clamped = SpinTextOnExit(View(text()), minimum, maximum); leaves && clamped) {
        setText(QString::fromStdU16String(*clamped));
    }
    QAbstractSpinBox::focusOutEvent(event);
}

void SpinEdit::hideEvent(QHideEvent* event) {
    releaseButton();
    QAbstractSpinBox::hideEvent(event);
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        stepBy(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Only the arrow keys step; the window may use these.
        event->ignore();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QApplication::beep();
        event->accept();
        return;
    default:
        break;
    }
    // With Ctrl or Meta held the key is a command (copy, paste, ...), not a
    // typed character.
    const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    const char16_t separator = DecimalSeparator();
    for (const QChar c : command ? QString() : event->text()) {
        if (!SpinAccepts(c.unicode(), separator)) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QAbstractSpinBox::keyPressEvent(event);
}

QStyle::SubControl SpinEdit::buttonAt(QPoint position) const {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QStyle::SubControl control =
        style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, position, this);
    return control == QStyle::SC_SpinBoxUp || control == QStyle::SC_SpinBoxDown ? control
                                                                                : QStyle::SC_None;
}

void SpinEdit::mousePressEvent(QMouseEvent* event) {
    const QStyle::SubControl button = buttonAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || button == QStyle::SC_None ||
        pressed != QStyle::SC_None) {
        QAbstractSpinBox::mousePressEvent(event);
        return;
    }
    // The press only arms the button: a click steps on release.
    pressed = button;
    overPressed = true;
    repeat.start(RepeatDelay);
    event->accept();
    repaint();
}

void SpinEdit::mouseMoveEvent(QMouseEvent* event) {
    if (pressed != QStyle::SC_None) {
        const bool over = buttonAt(event->position().toPoint()) == pressed;
        if (over != overPressed) {
            overPressed = over;
            repaint();
        }
    }
    QAbstractSpinBox::mouseMoveEvent(event);
}

void SpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressed != QStyle::SC_None) {
        overPressed = buttonAt(event->position().toPoint()) == pressed;
        stepPressedButton();
        releaseButton();
        event->accept();
        return;
    }
    QAbstractSpinBox::mouseReleaseEvent(event);
}

void SpinEdit::stepPressedButton() {
    if (overPressed) {
        stepBy(pressed == QStyle::SC_SpinBoxUp ? 1 : -1);
    }
}

void SpinEdit::releaseButton() {
    repeat.stop();
    if (pressed != QStyle::SC_None) {
        pressed = QStyle::SC_None;
        overPressed = false;
        update();
    }
}

void SpinEdit::repeatStep() {
    stepPressedButton();
    repeat.setInterval(RepeatInterval);
}

void SpinEdit::paintEvent(QPaintEvent* /*event*/) {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    if (pressed != QStyle::SC_None && overPressed) {
        option.activeSubControls = pressed;
        option.state |= QStyle::State_Sunken;
    }
    QStylePainter painter(this);
    painter.drawComplexControl(QStyle::CC_SpinBox, option);
}

void SpinEdit::wheelEvent(QWheelEvent* event) {
    // The wheel does not step the box; it goes on to the window.
    event->ignore();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractSpinBox>
#include <QStyle>
#include <QTimer>

// A numeric spin box: an edit field with small up and down buttons at its
// right. Its value is its text read as an integer, whatever the text is:
//  - text that is not an integer reads as the minimum; reading never clamps;
//  - when the focus leaves the box a number out of range is clamped and the
//    text rewritten; other text stays as typed;
//  - the buttons and the Up/Down keys step the value as read by the increment,
//    clamped, and write it back as decimal text;
//  - a button steps once on release; held down it repeats after
//    RepeatDelay ms, then every RepeatInterval ms, and steps once more on
//    release;
//  - typing takes digits, "+", "-", the decimal separator and control
//    characters other than Enter; anything else, Enter included, beeps.
//    Pasted text is taken as it is;
//  - the focus coming in any way but by the mouse (a click, or the return
//    from the box's context menu) selects the text, so that what is typed
//    replaces it.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int increment READ increment WRITE setIncrement)
    Q_PROPERTY(int value READ value WRITE setValue USER true)
    Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize)
    // The range and step under the names Qt's accessible spin box reads.
    Q_PROPERTY(int minimum READ minValue DESIGNABLE false STORED false)
    Q_PROPERTY(int maximum READ maxValue DESIGNABLE false STORED false)
    Q_PROPERTY(int stepSize READ increment DESIGNABLE false STORED false)

public:
    static constexpr int RepeatDelay = 400;
    static constexpr int RepeatInterval = 100;

    explicit SpinEdit(QWidget* parent = nullptr);

    int minValue() const { return minimum; }
    void setMinValue(int value);
    int maxValue() const { return maximum; }
    void setMaxValue(int value);
    int increment() const { return step; }
    void setIncrement(int value);
    int fontPixelSize() const;
    void setFontPixelSize(int pixels);

    // The text as typed, pasted or written by a step.
    void setText(const QString& text);
    using QAbstractSpinBox::lineEdit;

    int value() const;
    // Writes the value, clamped into the range, as decimal text.
    void setValue(int value);

    void stepBy(int steps) override;

    // Drives the auto-repeat of a held button.
    QTimer* repeatTimer() { return &repeat; }

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;

    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QStyle::SubControl buttonAt(QPoint position) const;
    void stepPressedButton();
    void releaseButton();
    void repeatStep();
    void announceValue();

    int minimum = 0;
    int maximum = 100;
    int step = 1;
    QTimer repeat;
    QStyle::SubControl pressed = QStyle::SC_None; // the button held down
    bool overPressed = false;                     // the pointer is over it
    int announcedValue = 0;                       // the value assistive technology was last told
};

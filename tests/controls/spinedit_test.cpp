// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/spinedit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QWindow>

// A window holding the box and a button to take the focus away. It records
// the keys its controls pass on.
class Host : public QWidget {
public:
    QList<int> passedKeys;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Control && event->key() != Qt::Key_Shift &&
            event->key() != Qt::Key_Alt) {
            passedKeys << event->key();
        }
    }
};

class SpinEditTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void leavingTheBoxClampsOnlyNumbersOutOfRange_data();
    void leavingTheBoxClampsOnlyNumbersOutOfRange();
    void switchingWindowsDoesNotLeaveTheBox();
    void valueReadsTheTextUnclamped();
    void setValueClamps();
    void arrowKeysStepTheValueAsRead();
    void pageKeysAndTheWheelDoNotStep();
    void typingIsFiltered();
    void enterIsRefusedAndNotPassedOn();
    void pasteIsNotFiltered();
    void focusNotByTheMouseSelectsTheText_data();
    void focusNotByTheMouseSelectsTheText();
    void backtabSelectsTheText();
    void clickStepsOnceOnReleaseAndFocusesTheField();
    void holdingRepeatsThenStepsOnceMoreOnRelease();
    void releasingOffTheButtonDoesNotStep();
    void disabledBoxIsUntouchable();

private:
    QPoint buttonCentre(QStyle::SubControl button) const;
    void clickButton(QStyle::SubControl button);
    void fireRepeat();
    QString text() const { return spin->text(); }
    void setText(const QString& text) { spin->setText(text); }

    Host* host = nullptr;
    SpinEdit* spin = nullptr;
    QPushButton* other = nullptr;
};

void SpinEditTest::init() {
    host = new Host;
    host->setGeometry(100, 100, 200, 100);
    spin = new SpinEdit(host);
    spin->setGeometry(8, 8, 73, 30);
    spin->setMinValue(100);
    spin->setMaxValue(5000);
    spin->setIncrement(50);
    spin->setValue(1000);
    other = new QPushButton(QStringLiteral("other"), host);
    other->setGeometry(100, 8, 73, 25);
    host->show();
    QVERIFY(QTest::qWaitForWindowActive(host));
    spin->setFocus(Qt::OtherFocusReason);
    QVERIFY(spin->hasFocus());
}

void SpinEditTest::cleanup() {
    delete host;
    host = nullptr;
}

QPoint SpinEditTest::buttonCentre(QStyle::SubControl button) const {
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame |
                         QStyle::SC_SpinBoxEditField;
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    option.frame = true;
    const QRect rect = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, button, spin);
    return spin->mapTo(host, rect.center());
}

void SpinEditTest::clickButton(QStyle::SubControl button) {
    QTest::mouseClick(host->windowHandle(), Qt::LeftButton, {}, buttonCentre(button));
}

void SpinEditTest::fireRepeat() {
    QVERIFY(spin->repeatTimer()->isActive());
    QVERIFY(QMetaObject::invokeMethod(spin->repeatTimer(), "timeout"));
}

void SpinEditTest::leavingTheBoxClampsOnlyNumbersOutOfRange_data() {
    // Which texts are numbers, and what leaving makes of them, is the table of
    // tests/unit/spinrules_test.cpp; these rows show the box applies it.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("value");
    QTest::newRow("below") << "50"
                           << "100" << 100;
    QTest::newRow("above") << "9000"
                           << "5000" << 5000;
    QTest::newRow("in range with sign") << "+5000"
                                        << "+5000" << 5000;
    QTest::newRow("letters") << "abc"
                             << "abc" << 100;
    QTest::newRow("empty") << ""
                           << "" << 100;
}

void SpinEditTest::leavingTheBoxClampsOnlyNumbersOutOfRange() {
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, value);
    setText(typed);
    QCOMPARE(text(), typed); // nothing happens while the box has the focus
    QTest::keyClick(host->windowHandle(), Qt::Key_Tab);
    QVERIFY(other->hasFocus());
    QCOMPARE(text(), after);
    QCOMPARE(spin->value(), value);
}

void SpinEditTest::switchingWindowsDoesNotLeaveTheBox() {
    setText(QStringLiteral("50"));
    {
        QWidget elsewhere;
        elsewhere.setGeometry(400, 100, 100, 100);
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(!spin->hasFocus());
        QCOMPARE(text(), QStringLiteral("50"));
    }
    host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host));
    QVERIFY(spin->hasFocus());
    QCOMPARE(text(), QStringLiteral("50"));
    other->setFocus(Qt::MouseFocusReason);
    QCOMPARE(text(), QStringLiteral("100"));
}

void SpinEditTest::valueReadsTheTextUnclamped() {
    setText(QStringLiteral("9000"));
    QCOMPARE(spin->value(), 9000);
    setText(QStringLiteral("50"));
    QCOMPARE(spin->value(), 50);
    spin->setMinValue(200);
    setText(QStringLiteral("abc"));
    QCOMPARE(spin->value(), 200);
    QCOMPARE(spin->property("value").toInt(), 200);
}

void SpinEditTest::setValueClamps() {
    spin->setValue(7000);
    QCOMPARE(text(), QStringLiteral("5000"));
    spin->setValue(1);
    QCOMPARE(text(), QStringLiteral("100"));
}

void SpinEditTest::arrowKeysStepTheValueAsRead() {
    QWindow* window = host->windowHandle();
    QTest::keyClick(window, Qt::Key_Up);
    QCOMPARE(text(), QStringLiteral("1050"));
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    QCOMPARE(text(), QStringLiteral("950"));
    setText(QStringLiteral("abc"));
    QTest::keyClick(window, Qt::Key_Up);
    QCOMPARE(text(), QStringLiteral("150"));
    setText(QStringLiteral("4980"));
    QTest::keyClick(window, Qt::Key_Up);
    QCOMPARE(text(), QStringLiteral("5000"));
    QTest::keyClick(window, Qt::Key_Up);
    QCOMPARE(text(), QStringLiteral("5000"));
    setText(QStringLiteral("9000"));
    QTest::keyClick(window, Qt::Key_Down);
    QCOMPARE(text(), QStringLiteral("5000"));
    setText(QStringLiteral("120"));
    QTest::keyClick(window, Qt::Key_Down);
    QCOMPARE(text(), QStringLiteral("100"));
    // A modifier does not make the step larger.
    QTest::keyClick(window, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(text(), QStringLiteral("150"));
    QVERIFY(spin->hasFocus()); // the box takes the arrows; they move no focus
    QVERIFY(host->passedKeys.isEmpty());
}

void SpinEditTest::pageKeysAndTheWheelDoNotStep() {
    QTest::keyClick(host->windowHandle(), Qt::Key_PageUp);
    QTest::keyClick(host->windowHandle(), Qt::Key_PageDown);
    QCOMPARE(text(), QStringLiteral("1000"));
    QCOMPARE(host->passedKeys, (QList<int>{Qt::Key_PageUp, Qt::Key_PageDown}));

    const QPointF centre = QRectF(spin->rect()).center();
    QWheelEvent wheel(centre, spin->mapToGlobal(centre), {}, {0, 120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &wheel);
    QCOMPARE(text(), QStringLiteral("1000"));
}

void SpinEditTest::typingIsFiltered() {
    QWindow* window = host->windowHandle();
    setText(QString());
    const QString separator = QLocale().decimalPoint();
    QTest::keyClicks(spin, QStringLiteral("a1 2x+b-") + separator + QStringLiteral("9/e"));
    QCOMPARE(text(), QStringLiteral("12+-") + separator + QStringLiteral("9"));
    QTest::keyClick(window, Qt::Key_Backspace);
    QCOMPARE(text(), QStringLiteral("12+-") + separator);
    // Cyrillic letters are refused as well.
    QKeyEvent cyrillic(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x0430)));
    QApplication::sendEvent(spin, &cyrillic);
    QCOMPARE(text(), QStringLiteral("12+-") + separator);
    QVERIFY(cyrillic.isAccepted());
    QVERIFY(host->passedKeys.isEmpty());
}

void SpinEditTest::enterIsRefusedAndNotPassedOn() {
    setText(QStringLiteral("50"));
    QTest::keyClick(host->windowHandle(), Qt::Key_Return);
    QTest::keyClick(host->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(text(), QStringLiteral("50")); // neither clamped nor reformatted
    QVERIFY(spin->hasFocus());
    QVERIFY(host->passedKeys.isEmpty());
}

void SpinEditTest::pasteIsNotFiltered() {
    QGuiApplication::clipboard()->setText(QStringLiteral("x 7,5!"));
    setText(QString());
    QTest::keyClick(host->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text(), QStringLiteral("x 7,5!"));
    QCOMPARE(spin->value(), 100);
    // Alt does not make a letter a command.
    QTest::keyClick(host->windowHandle(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(text(), QStringLiteral("x 7,5!"));
}

void SpinEditTest::focusNotByTheMouseSelectsTheText_data() {
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<bool>("selects");
    QTest::addColumn<QString>("typed");
    QTest::newRow("tab") << Qt::TabFocusReason << true << "25";
    QTest::newRow("its window activated") << Qt::ActiveWindowFocusReason << true << "25";
    QTest::newRow("the program") << Qt::OtherFocusReason << true << "25";
    QTest::newRow("a shortcut") << Qt::ShortcutFocusReason << true << "25";
    QTest::newRow("a click") << Qt::MouseFocusReason << false << "100025";
    QTest::newRow("back from its context menu") << Qt::PopupFocusReason << false << "100025";
}

void SpinEditTest::focusNotByTheMouseSelectsTheText() {
    QFETCH(Qt::FocusReason, reason);
    QFETCH(bool, selects);
    QFETCH(QString, typed);
    other->setFocus();
    spin->lineEdit()->deselect();
    spin->lineEdit()->end(false);
    spin->setFocus(reason);
    QVERIFY(spin->hasFocus());
    QCOMPARE(spin->lineEdit()->selectedText(), selects ? QStringLiteral("1000") : QString());
    QTest::keyClicks(spin, QStringLiteral("25"));
    QCOMPARE(text(), typed);
}

void SpinEditTest::backtabSelectsTheText() {
    other->setFocus();
    spin->lineEdit()->deselect();
    QTest::keyClick(host->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(spin->hasFocus());
    QCOMPARE(spin->lineEdit()->selectedText(), QStringLiteral("1000"));
    // Typing then replaces the whole text.
    QTest::keyClicks(spin, QStringLiteral("25"));
    QCOMPARE(text(), QStringLiteral("25"));
}

void SpinEditTest::clickStepsOnceOnReleaseAndFocusesTheField() {
    other->setFocus();
    QTest::mousePress(host->windowHandle(), Qt::LeftButton, {}, buttonCentre(QStyle::SC_SpinBoxUp));
    QVERIFY(spin->hasFocus());
    QCOMPARE(text(), QStringLiteral("1000")); // nothing yet
    QVERIFY(spin->repeatTimer()->isActive());
    QCOMPARE(spin->repeatTimer()->interval(), SpinEdit::RepeatDelay);
    QTest::mouseRelease(host->windowHandle(), Qt::LeftButton, {},
                        buttonCentre(QStyle::SC_SpinBoxUp));
    QCOMPARE(text(), QStringLiteral("1050"));
    QVERIFY(!spin->repeatTimer()->isActive());

    clickButton(QStyle::SC_SpinBoxDown);
    clickButton(QStyle::SC_SpinBoxDown);
    QCOMPARE(text(), QStringLiteral("950"));
    setText(QStringLiteral("abc"));
    clickButton(QStyle::SC_SpinBoxUp);
    QCOMPARE(text(), QStringLiteral("150"));
    setText(QStringLiteral("9000"));
    clickButton(QStyle::SC_SpinBoxUp);
    QCOMPARE(text(), QStringLiteral("5000"));
}

void SpinEditTest::holdingRepeatsThenStepsOnceMoreOnRelease() {
    const QPoint up = buttonCentre(QStyle::SC_SpinBoxUp);
    QTest::mousePress(host->windowHandle(), Qt::LeftButton, {}, up);
    fireRepeat(); // 400 ms after the press
    QCOMPARE(text(), QStringLiteral("1050"));
    QCOMPARE(spin->repeatTimer()->interval(), SpinEdit::RepeatInterval);
    fireRepeat();
    fireRepeat();
    QCOMPARE(text(), QStringLiteral("1150"));
    QTest::mouseRelease(host->windowHandle(), Qt::LeftButton, {}, up);
    QCOMPARE(text(), QStringLiteral("1200"));
    QVERIFY(!spin->repeatTimer()->isActive());

    // The next press waits the full delay again.
    QTest::mousePress(host->windowHandle(), Qt::LeftButton, {},
                      buttonCentre(QStyle::SC_SpinBoxDown));
    QCOMPARE(spin->repeatTimer()->interval(), SpinEdit::RepeatDelay);
    fireRepeat();
    QTest::mouseRelease(host->windowHandle(), Qt::LeftButton, {},
                        buttonCentre(QStyle::SC_SpinBoxDown));
    QCOMPARE(text(), QStringLiteral("1100"));
}

void SpinEditTest::releasingOffTheButtonDoesNotStep() {
    QWindow* window = host->windowHandle();
    const QPoint off = spin->mapTo(host, QPoint(5, 5)); // the edit field
    QTest::mousePress(window, Qt::LeftButton, {}, buttonCentre(QStyle::SC_SpinBoxUp));
    QTest::mouseMove(window, off);
    fireRepeat(); // held away from the button: no step
    QTest::mouseRelease(window, Qt::LeftButton, {}, off);
    QCOMPARE(text(), QStringLiteral("1000"));
    QVERIFY(!spin->repeatTimer()->isActive());
}

void SpinEditTest::disabledBoxIsUntouchable() {
    other->setFocus();
    const QImage enabledLook = spin->grab().toImage();
    spin->setEnabled(false);
    QVERIFY(spin->grab().toImage() != enabledLook); // greyed
    clickButton(QStyle::SC_SpinBoxUp);
    QTest::mouseClick(host->windowHandle(), Qt::LeftButton, {}, spin->mapTo(host, QPoint(5, 5)));
    QVERIFY(other->hasFocus());
    QCOMPARE(text(), QStringLiteral("1000"));
    QVERIFY(!spin->repeatTimer()->isActive());
    QTest::keyClick(host->windowHandle(), Qt::Key_Tab);
    QVERIFY(!spin->hasFocus());
    QTest::keyClicks(spin, QStringLiteral("5"));
    QCOMPARE(text(), QStringLiteral("1000"));

    // A box disabled while its button is held lets go of it.
    spin->setEnabled(true);
    QTest::mousePress(host->windowHandle(), Qt::LeftButton, {}, buttonCentre(QStyle::SC_SpinBoxUp));
    spin->setEnabled(false);
    QVERIFY(!spin->repeatTimer()->isActive());
    QTest::mouseRelease(host->windowHandle(), Qt::LeftButton, {},
                        buttonCentre(QStyle::SC_SpinBoxUp));
    QCOMPARE(text(), QStringLiteral("1000"));
}

QTEST_MAIN(SpinEditTest)
#include "spinedit_test.moc"

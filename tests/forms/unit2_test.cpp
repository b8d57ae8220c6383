// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/label.h"
#include "controls/shape.h"
#include "controls/spinedit.h"
#include "controls/timer.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "rules/game0.h"
#include "rules/random.h"
#include "support/forms.h"

#include <QClipboard>
#include <QLineEdit>
#include <QWindow>

#include <algorithm>

// Game 0 played through the real window: keys go through the window system
// to whichever control has the focus, buttons are clicked with the mouse, and
// the timer's ticks are fired by hand.
class Unit2Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs these slots in the order declared, all on the same Form2, so the counter, the
    // lamp and the loss labels carry over from one test to the next except where cleanup() or a
    // new game changes them.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    // First, while the window is as created.
    void createdWindowIsIdleWithABlackLamp();
    void labelsLook_data();
    void labelsLook();
    void lossLabelsLieOverTheLamp();
    void startTakesTheKeyboardForTheGame();
    void noKeyAtAllLosesAtTheSecondTick();
    void rightKeyAfterEveryTickKeepsTheGameGoing();
    void wrongKeysDoNotPutTheFireOut();
    void tabDuringAGameTakesTheKeysAway();
    void switchingWindowsDuringAGameTakesTheKeysAway();
    void timeBoxAtStart_data();
    void timeBoxAtStart();
    void enterInTheTimeBoxStartsNothing();
    void exitStopsTheGameAndReopeningShowsItAsLeft();

private:
    // A failed QVERIFY or QCOMPARE inside a helper by default returns from that helper alone: the
    // test is marked as failed, but the caller goes on with its next line.
    void openGame();
    void clickStart();
    void tick();
    void press(char key);
    void typeIntoTimeBox(const QString& text);
    int litKind() const;
    void putOutTheFire();
    void loseTheGame();

    // What a player sees of the window at a glance.
    bool lampVisible() const { return Form2->Shape1->isVisibleTo(Form2); }
    // Not the opposite of lossHidden(): with just one of the two labels showing, both functions
    // return false, so a half-shown loss passes neither check. isVisibleTo(Form2) ignores whether
    // Form2 itself is on the screen, which keeps the answer meaningful after Exit.
    bool lossShown() const {
        return Form2->Label5->isVisibleTo(Form2) && Form2->Label6->isVisibleTo(Form2);
    }
    bool lossHidden() const {
        return !Form2->Label5->isVisibleTo(Form2) && !Form2->Label6->isVisibleTo(Form2);
    }
    QString counter() const { return Form2->Label11->caption(); }
};

void Unit2Test::initTestCase() {
    OpenWindows(2024);
    // When initTestCase() fails, Qt Test skips the test functions, so they use both pointers
    // without checking them again.
    QVERIFY(Form1 && Form2);
}

void Unit2Test::cleanupTestCase() {
    CloseWindows();
}

// Runs after each test function and each data row, also after a failed one.
void Unit2Test::cleanup() {
    // Back to the menu with no game running, whatever the test left.
    if (Form2->isVisible()) {
        Form2->Button1Click();
    }
    QVERIFY(!Form2->Timer1->isRunning());
    // Text typed into the box outlives the game and the visit to the menu, so the starting value
    // has to be put back by hand for the tests that expect 1000.
    Form2->SpinEdit1->setText(QStringLiteral("1000"));
}

void Unit2Test::openGame() {
    // As the menu's "Нульмерная игра" does it.
    QVERIFY(OpenFromMenu(&TForm1::Button1Click, Form2));
    QVERIFY(!Form1->isVisible());
}

void Unit2Test::clickStart() {
    QTest::mouseClick(Form2->Button2, Qt::LeftButton);
}

// Emitting the signal runs the game's handler before tick() returns, so the caller can check the
// result at once whatever the interval is. A stopped timer would not tick in play, hence the check
// first.
void Unit2Test::tick() {
    QVERIFY(Form2->Timer1->isRunning());
    Q_EMIT Form2->Timer1->timeout();
}

// The key is sent to the window, not to a widget, so Qt passes it to whichever control has the
// focus. Sending it to Form2 directly would bypass the focus and make the Tab and window-switching
// tests meaningless.
void Unit2Test::press(char key) {
    QTest::keyClick(Form2->windowHandle(), key);
}

// Replaces the whole text of the box by user input alone: a click for the focus, Ctrl+A and
// Backspace to empty it, then typing or pasting. The box must be enabled, so call it before Start.
void Unit2Test::typeIntoTimeBox(const QString& text) {
    QWindow* window = Form2->windowHandle();
    QTest::mouseClick(Form2->SpinEdit1->lineEdit(), Qt::LeftButton);
    QVERIFY(Form2->SpinEdit1->hasFocus());
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Backspace);
    // "+2500" passes this test and is typed key by key; "abc" does not and goes through the
    // clipboard. An empty text passes as well and types nothing, which leaves the box empty.
    if (std::all_of(text.begin(), text.end(),
                    [](QChar c) { return c.isDigit() || c == '+' || c == '-'; })) {
        for (const QChar c : text) {
            QTest::keyClick(window, c.toLatin1());
        }
    } else {
        // Text the box refuses to take from the keyboard can still be pasted.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    }
    // The box still holds the raw entry here: "50" is not yet raised to 100. That happens at
    // Start, as timeBoxAtStart() checks.
    QCOMPARE(Form2->SpinEdit1->text(), text);
}

int Unit2Test::litKind() const {
    // The player reads the kind off the lamp's colour.
    const QRgb colour = Form2->Shape1->brushColor().rgb() & 0xFFFFFF;
    // The mask has removed the alpha byte, so opaque red, 0xFFFF0000, arrives here as 0xFF0000.
    switch (colour) {
    case 0xFF0000:
        return 1;
    case 0x00FF00:
        return 2;
    case 0x00FFFF:
        return 3;
    // Any other colour, such as the black of the lamp before the first game, means no kind.
    default:
        return 0;
    }
}

// Turns the kind into its digit, for example '0' + 2 gives '2'. It relies on the lamp's colour,
// not on a fire burning, so tests can also call it after a loss or when the focus is elsewhere, to
// show that the key has no effect.
void Unit2Test::putOutTheFire() {
    press(static_cast<char>('0' + litKind()));
}

// Sends ticks without any key. If a fire is burning, the first tick loses; if none is, the first
// tick lights one and the second loses. If the game is already over, the loop sends nothing.
void Unit2Test::loseTheGame() {
    while (Form2->Timer1->isRunning()) {
        tick();
    }
    QVERIFY(lossShown());
}

void Unit2Test::createdWindowIsIdleWithABlackLamp() {
    QVERIFY(!Form2->isVisible());
    openGame();
    QVERIFY(lampVisible());
    QCOMPARE(Form2->Shape1->brushColor(), QColor(Qt::black));
    QCOMPARE(Form2->Shape1->penColor(), QColor(Qt::black));
    QCOMPARE(Form2->Shape1->shape(), Shape::Circle);
    QVERIFY(lossHidden());
    QCOMPARE(counter(), QStringLiteral("0"));
    QCOMPARE(Form2->SpinEdit1->text(), QStringLiteral("1000"));
    QCOMPARE(Form2->SpinEdit1->value(), 1000);
    QVERIFY(!Form2->Timer1->isRunning());
    QCOMPARE(Form2->Timer1->interval(), 1000);
    QVERIFY(Form2->SpinEdit1->isEnabled());
    QVERIFY(Form2->Button2->isEnabled());
    // The first tab stop takes the focus with its text selected, so digits
    // replace the time.
    QVERIFY(Form2->SpinEdit1->hasFocus());
    // Had the text not been selected, the digit would have been added to 1000 instead of replacing
    // it.
    press('5');
    QCOMPARE(Form2->SpinEdit1->text(), QStringLiteral("5"));
}

void Unit2Test::labelsLook_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QColor>("colour");
    const QColor white(0xFFFFFF);
    const QColor window = QApplication::palette().color(QPalette::Base);
    QTest::newRow("Label1") << "Label1" << 16 << white;
    // Labels 2 to 4 have the three fire colours, in the order in which litKind() numbers them 1, 2
    // and 3.
    QTest::newRow("Label2") << "Label2" << 33 << QColor(0xFF0000);
    QTest::newRow("Label3") << "Label3" << 33 << QColor(0x00FF00);
    QTest::newRow("Label4") << "Label4" << 33 << QColor(0x00FFFF);
    QTest::newRow("Label7") << "Label7" << 16 << white;
    // This colour comes from the application's palette and may differ between systems, so it is
    // read at run time instead of being written as a constant.
    QTest::newRow("Label8") << "Label8" << 16 << window;
    QTest::newRow("Label9") << "Label9" << 16 << window;
    QTest::newRow("Label10") << "Label10" << 13 << white;
    QTest::newRow("Label11") << "Label11" << 27 << QColor(0xFF00FF);
    QTest::newRow("Label5") << "Label5" << 11 << QColor(0xFF0000);
    QTest::newRow("Label6") << "Label6" << 11 << QColor(0xFF0000);
    QTest::newRow("Label12") << "Label12" << 13 << white;
}

void Unit2Test::labelsLook() {
    // Their places and captions are in tests/forms/layout_test.cpp.
    QFETCH(QString, name);
    QFETCH(int, pixels);
    QFETCH(QColor, colour);
    auto* label = Form2->findChild<Label*>(name);
    QVERIFY(label);
    QCOMPARE(label->font().pixelSize(), pixels);
    QCOMPARE(label->font().bold(), name == QLatin1String("Label11"));
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    QCOMPARE(label->color(), QColor(Qt::black));
}

void Unit2Test::lossLabelsLieOverTheLamp() {
    QCOMPARE(Form2->windowTitle(), QStringLiteral("0"));
    QCOMPARE(Form2->color(), QColor(Qt::black));
    QCOMPARE(Form2->font().pixelSize(), 11);
    QCOMPARE(Form2->SpinEdit1->font().pixelSize(), 16);
    QCOMPARE(Form2->SpinEdit1->minValue(), 100);
    QCOMPARE(Form2->SpinEdit1->maxValue(), 5000);
    QCOMPARE(Form2->SpinEdit1->increment(), 50);
    // Later controls lie over earlier ones.
    const QObjectList children = Form2->children();
    QVERIFY(children.indexOf(Form2->Shape1) > children.indexOf(Form2->Label11));
    QVERIFY(children.indexOf(Form2->Label5) > children.indexOf(Form2->Shape1));
    QVERIFY(children.indexOf(Form2->Label6) > children.indexOf(Form2->Label5));
    QVERIFY(children.indexOf(Form2->Label12) > children.indexOf(Form2->Label6));

    openGame();
    Form2->Shape1->show(); // as at creation: an Exit in an earlier test hid it
    // childAt() passes over hidden widgets. With Label5 hidden, its centre belongs to the lamp,
    // which proves that the two overlap; once the label is shown below, the same point must belong
    // to the label.
    QCOMPARE(Form2->childAt(Form2->Label5->geometry().center()), Form2->Shape1);
    // Tab order: time box, Exit, Start.
    QVERIFY(Form2->SpinEdit1->hasFocus());
    for (QWidget* next :
         {static_cast<QWidget*>(Form2->Button1), static_cast<QWidget*>(Form2->Button2),
          static_cast<QWidget*>(Form2->SpinEdit1)}) {
        QTest::keyClick(Form2->windowHandle(), Qt::Key_Tab);
        QVERIFY(next->hasFocus());
    }

    // The lamp's usual black could not be told from the label's own black background. Blue occurs
    // in neither the label's text nor its background, so a single blue pixel in the picture means
    // the lamp shows through.
    Form2->Shape1->setBrushColor(Qt::blue); // shows where the lamp would paint
    Form2->Label5->show();
    const QRect text = Form2->Label5->geometry();
    QCOMPARE(Form2->childAt(text.center()), Form2->Label5);
    const QImage picture = Form2->grab(text).toImage();
    bool lampShows = false;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            lampShows = lampShows || QColor(picture.pixel(x, y)) == QColor(Qt::blue);
        }
    }
    QVERIFY(!lampShows);
    // cleanup() restores neither the label nor the lamp's colour, so the test undoes both itself.
    Form2->Label5->hide();
    Form2->Shape1->setBrushColor(Qt::black);
}

void Unit2Test::startTakesTheKeyboardForTheGame() {
    openGame();
    clickStart();
    QVERIFY(!lampVisible());
    QVERIFY(lossHidden());
    QCOMPARE(counter(), QStringLiteral("0"));
    QVERIFY(!Form2->SpinEdit1->isEnabled());
    QVERIFY(!Form2->Button2->isEnabled());
    QVERIFY(Form2->Timer1->isRunning());
    QCOMPARE(Form2->Timer1->interval(), 1000);
    // The disabled Start button left the focus with the window itself.
    QCOMPARE(QApplication::focusWidget(), Form2);
    QTest::mouseClick(Form2->Button2, Qt::LeftButton); // a disabled button does nothing
    QCOMPARE(QApplication::focusWidget(), Form2);
}

void Unit2Test::noKeyAtAllLosesAtTheSecondTick() {
    openGame();
    clickStart();
    tick();
    QCOMPARE(counter(), QStringLiteral("1"));
    QVERIFY(lampVisible());
    QVERIFY(litKind() == 2 || litKind() == 3); // the first fire is never red
    QVERIFY(lossHidden());
    tick();
    // The second tick finds the first fire still burning and ends the game without lighting or
    // counting another, so the counter stays at 1.
    QCOMPARE(counter(), QStringLiteral("1"));
    QVERIFY(lossShown());
    QVERIFY(!lampVisible());
    QVERIFY(!Form2->Timer1->isRunning());
    QVERIFY(Form2->SpinEdit1->isEnabled());
    QVERIFY(Form2->Button2->isEnabled());
}

void Unit2Test::rightKeyAfterEveryTickKeepsTheGameGoing() {
    openGame();
    for (int game = 0; game < 2; ++game) { // a second game starts afresh
        clickStart();
        QVERIFY(lossHidden());
        QCOMPARE(counter(), QStringLiteral("0"));
        // Starting from 1 makes the comparison in the loop also check that the first fire of each
        // game is not red.
        int previous = 1;
        const int fires = 12;
        for (int n = 1; n <= fires; ++n) {
            tick();
            QCOMPARE(counter(), QString::number(n));
            const int kind = litKind();
            QVERIFY(kind >= 1 && kind <= 3);
            QVERIFY(kind != previous); // the lamp changes colour at every tick
            previous = kind;
            putOutTheFire();
            press(static_cast<char>('0' + kind)); // once more: no harm
            QVERIFY(lampVisible());               // the lamp stays lit after the fire is out
        }
        // This tick lights fire 13. That it counts instead of losing proves that fire 12 was put
        // out; loseTheGame() then needs one more tick, and the counter stays at 13.
        tick();
        QCOMPARE(counter(), QString::number(fires + 1));
        QVERIFY(lossHidden());
        QVERIFY(Form2->Timer1->isRunning());
        loseTheGame();
        QCOMPARE(counter(), QString::number(fires + 1));
        // Keys no longer matter, and the counter stays.
        putOutTheFire();
        QCOMPARE(counter(), QString::number(fires + 1));
        QVERIFY(!Form2->Timer1->isRunning());
    }
}

void Unit2Test::wrongKeysDoNotPutTheFireOut() {
    openGame();
    clickStart();
    tick();
    const int kind = litKind();
    // '0' and '4' lie just outside the valid digits 1 to 3.
    for (const char key : {'0', '4', 'a', ' ', '+'}) {
        press(key);
    }
    // Gives a valid but wrong digit for each kind: 1 becomes 2, 2 becomes 3 and 3 becomes 1.
    press(static_cast<char>('0' + kind % 3 + 1)); // the digit of another kind
    QCOMPARE(QApplication::focusWidget(), Form2); // the window consumed them all
    QCOMPARE(Form2->SpinEdit1->text(), QStringLiteral("1000"));
    tick();
    QVERIFY(lossShown());
    QCOMPARE(counter(), QStringLiteral("1"));
}

void Unit2Test::tabDuringAGameTakesTheKeysAway() {
    openGame();
    clickStart();
    tick();
    QTest::keyClick(Form2->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form2->Button1); // the only enabled tab stop
    // The right digit now goes to the Exit button, so the fire keeps burning and the next tick
    // loses.
    putOutTheFire();
    QVERIFY(Form2->isVisible()); // the digit did not press Exit either
    tick();
    QVERIFY(lossShown());
    QCOMPARE(counter(), QStringLiteral("1"));
}

void Unit2Test::switchingWindowsDuringAGameTakesTheKeysAway() {
    openGame();
    clickStart();
    tick();
    putOutTheFire();
    tick();
    QCOMPARE(counter(), QStringLiteral("2"));
    {
        // The inner block destroys this window before Form2 is activated again.
        QWidget other;
        other.setGeometry(400, 400, 100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    Form2->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    // The focus returns to Exit and not to the window itself, so the digit for the second fire
    // misses the game and the next tick loses with the counter still at 2.
    QCOMPARE(QApplication::focusWidget(), Form2->Button1);
    putOutTheFire();
    tick();
    QVERIFY(lossShown());
    QCOMPARE(counter(), QStringLiteral("2"));
}

void Unit2Test::timeBoxAtStart_data() {
    // The box's text rules have their table in tests/unit/spinrules_test.cpp;
    // these rows show Start reads the box as the box reads itself.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("interval");
    // Text that is not a number stays as typed, and the timer takes the minimum of 100. Numbers
    // out of range are rewritten in the box as the nearest limit, while a sign on a valid number
    // is kept.
    QTest::newRow("letters") << "abc"
                             << "abc" << 100;
    QTest::newRow("below") << "50"
                           << "100" << 100;
    QTest::newRow("above") << "9000"
                           << "5000" << 5000;
    QTest::newRow("signed") << "+2500"
                            << "+2500" << 2500;
}

void Unit2Test::timeBoxAtStart() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, interval);
    openGame();
    typeIntoTimeBox(typed);
    clickStart();
    QCOMPARE(Form2->SpinEdit1->text(), shown);
    QCOMPARE(Form2->Timer1->interval(), interval);
    QVERIFY(Form2->Timer1->isRunning());
    loseTheGame();
    // The loss enables the box again and must not alter its text.
    QCOMPARE(Form2->SpinEdit1->text(), shown);
}

void Unit2Test::enterInTheTimeBoxStartsNothing() {
    openGame();
    QVERIFY(Form2->SpinEdit1->hasFocus());
    QTest::keyClick(Form2->windowHandle(), Qt::Key_Return);
    QVERIFY(!Form2->Timer1->isRunning());
    QVERIFY(Form2->SpinEdit1->hasFocus());
    QCOMPARE(Form2->SpinEdit1->text(), QStringLiteral("1000"));
}

void Unit2Test::exitStopsTheGameAndReopeningShowsItAsLeft() {
    openGame();
    // A value other than the usual 1000 shows that the box keeps its text through Exit and
    // reopening.
    typeIntoTimeBox(QStringLiteral("3000"));
    clickStart();
    tick();
    putOutTheFire();
    tick();
    QCOMPARE(counter(), QStringLiteral("2"));

    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QVERIFY(!Form2->isVisible());
    // Windows are activated asynchronously, so the test waits before going on with the menu.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(!Form2->Timer1->isRunning());
    QVERIFY(!lampVisible());
    QVERIFY(Form2->SpinEdit1->isEnabled());
    QVERIFY(Form2->Button2->isEnabled());

    Form1->Button1Click();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(counter(), QStringLiteral("2"));
    QVERIFY(!lampVisible());
    // The second fire was still burning at Exit, yet leaving does not count as a loss.
    QVERIFY(lossHidden());
    QCOMPARE(Form2->SpinEdit1->text(), QStringLiteral("3000"));
    QVERIFY(!Form2->Timer1->isRunning());

    // A loss, too, is still shown after a visit to the menu.
    clickStart();
    QCOMPARE(counter(), QStringLiteral("0"));
    // Start reads the interval from the kept text again.
    QCOMPARE(Form2->Timer1->interval(), 3000);
    tick();
    QVERIFY(litKind() != 1);
    loseTheGame();
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    openGame();
    QVERIFY(lossShown());
    QCOMPARE(counter(), QStringLiteral("1"));
}

PYRLAX_TEST_MAIN(Unit2Test)
#include "unit2_test.moc"

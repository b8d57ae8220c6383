// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/image.h"
#include "controls/label.h"
#include "controls/spinedit.h"
#include "controls/timer.h"
#include "controls/trackbar.h"
#include "forms/Unit1.h"
#include "forms/Unit3.h"
#include "rules/game1.h"
#include "rules/random.h"
#include "support/forms.h"

#include <QStyleOptionSlider>
#include <QWindow>

// Game 1 played through the real window: keys go through the window system to
// whichever control has the focus, buttons are clicked with the mouse, and the
// timer's ticks are fired by hand. The fire's slot is read off the screen, as
// a player would: from where the fire picture stands.
class Unit3Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // First, while the window is as created.
    void createdWindowIsIdle();
    void controlsAreCreatedInOrder();
    void looks();
    void startFromIdleLeavesTheSliderDisabledUntilTheFirstTick();
    void arrowKeysPutOutFireAfterFire();
    void otherKeysReachTheFireToo_data();
    void otherKeysReachTheFireToo();
    void noInputLosesAtTheSecondTick();
    void startDuringAGameRestartsIt();
    void startAfterAFireAtSlotOneCountsItAtOnce();
    void draggingOntoTheFireCanCountItTwice();
    void exitStopsTheGameAndReopeningShowsItAsLeft();
    void tickOnADisabledWindowShowsTheFocusError();
    void tickOnAHiddenWindowEndsTheGameQuietly();

private:
    void openGame();
    void clickStart();
    void tick() { Form3->Timer1Timer(); }
    void press(Qt::Key key) { QTest::keyClick(Form3->windowHandle(), key); }
    // The slot (1..4) the burning fire stands at, from its left edge.
    int fireSlot() const;
    // A tick that must place a fire; returns its slot.
    int tickToAFire();
    // Drives the slider to the fire with arrow keys; checks each step.
    void moveToTheFire(int slot);

    bool fireShown() const { return Form3->Image1->isVisibleTo(Form3); }
    bool waterShown() const { return Form3->Image2->isVisibleTo(Form3); }
    bool lossShown() const { return Form3->Label6->isVisibleTo(Form3); }
    QString counter() const { return Form3->Label5->caption(); }
    int slider() const { return Form3->TrackBar1->position(); }
};

void Unit3Test::initTestCase() {
    OpenWindows(1998);
    QVERIFY(Form1 && Form3);
}

void Unit3Test::cleanupTestCase() {
    CloseWindows();
}

void Unit3Test::init() {
    // The same fires every run, and no fire left over from the test before.
    ResetGames(1998);
}

void Unit3Test::cleanup() {
    // Back to the menu with no game running, whatever the test left.
    Form3->setEnabled(true);
    if (Form3->isVisible()) {
        Form3->Button1Click();
    }
    QVERIFY(!Form3->Timer1->isRunning());
    Form3->SpinEdit1->setValue(1000);
}

void Unit3Test::openGame() {
    QVERIFY(OpenFromMenu(&TForm1::Button2Click, Form3));
    QVERIFY(!Form1->isVisible());
}

void Unit3Test::clickStart() {
    QTest::mouseClick(Form3->Button2, Qt::LeftButton);
}

int Unit3Test::fireSlot() const {
    const int left = Form3->Image1->x();
    for (int slot = 1; slot <= 4; ++slot) {
        if (left == game1::FireSlotLeft(slot)) {
            return slot;
        }
    }
    return 0;
}

int Unit3Test::tickToAFire() {
    const int before = slider();
    tick();
    const int slot = fireSlot();
    [&] {
        QVERIFY(fireShown());
        QVERIFY2(slot != 0, qPrintable(QString::number(Form3->Image1->x())));
        QCOMPARE(Form3->Image1->y(), 96);
        QVERIFY(!waterShown());
        QVERIFY(!lossShown());
        // The slider is live and has the keyboard.
        QVERIFY(Form3->TrackBar1->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Form3->TrackBar1);
        QCOMPARE(slider(), before);
    }();
    return slot;
}

void Unit3Test::moveToTheFire(int slot) {
    const QString count = counter();
    const Qt::Key key = slot > slider() ? Qt::Key_Right : Qt::Key_Left;
    while (slider() != slot) {
        const int was = slider();
        press(key);
        QCOMPARE(slider(), was + (key == Qt::Key_Right ? 1 : -1));
        if (slider() != slot) {
            // Passing over another slot puts nothing out.
            QVERIFY(fireShown());
            QCOMPARE(counter(), count);
            QVERIFY(Form3->TrackBar1->isEnabled());
        }
    }
    QCOMPARE(counter(), QString::number(count.toInt() + 1));
}

void Unit3Test::createdWindowIsIdle() {
    QVERIFY(!Form3->isVisible());
    QCOMPARE(Form3->Label1->width(), 77); // FormCreate widened it
    openGame();
    QVERIFY(!fireShown());
    QVERIFY(!waterShown());
    QVERIFY(!lossShown());
    QCOMPARE(counter(), QStringLiteral("0"));
    QVERIFY(!Form3->TrackBar1->isEnabled());
    QCOMPARE(slider(), 1);
    QCOMPARE(Form3->SpinEdit1->value(), 1000);
    QVERIFY(Form3->SpinEdit1->isEnabled());
    QVERIFY(!Form3->Timer1->isRunning());
    QCOMPARE(Form3->Timer1->interval(), 1000);
    // The slider is disabled, so the first tab stop that can take the focus
    // is the Exit button.
    QCOMPARE(QApplication::focusWidget(), Form3->Button1);
    // Arrow keys only move the focus between the buttons: no game runs.
    press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), Form3->Button2);
    QCOMPARE(slider(), 1);
}

void Unit3Test::controlsAreCreatedInOrder() {
    // Creation order is stacking order: later controls lie on top.
    QStringList names;
    for (QObject* child : Form3->children()) {
        if (child->isWidgetType()) {
            names << child->objectName();
        }
    }
    QCOMPARE(names, (QStringList{"Image1", "Label1", "Label2", "Label3", "Label4", "Label5",
                                 "Image2", "Label6", "TrackBar1", "Button1", "Button2", "SpinEdit1",
                                 "Timer1", "Announcer1"}));
    // Tab order: slider, Exit, Start, time box.
    QStringList tabs;
    QWidget* w = Form3->TrackBar1;
    for (int i = 0; i < 4; ++i, w = w->nextInFocusChain()) {
        tabs << w->objectName();
    }
    QCOMPARE(tabs, (QStringList{"TrackBar1", "Button1", "Button2", "SpinEdit1"}));
}

void Unit3Test::looks() {
    const QColor red(255, 0, 0);
    QCOMPARE(Form3->windowTitle(), QStringLiteral("1"));
    QCOMPARE(Form3->color(), QColor(0, 0, 0));
    QCOMPARE(Form3->fontPixelSize(), 13);
    // The time box's and the counter's captions: window text on red.
    for (Label* label : {Form3->Label1, Form3->Label2, Form3->Label3, Form3->Label4}) {
        QCOMPARE(label->color(), red);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::WindowText),
                 Form3->palette().color(QPalette::WindowText));
        QCOMPARE(label->fontPixelSize(), 13);
    }
    QVERIFY(Form3->Label4->alignment().testFlag(Qt::AlignHCenter));
    // The counter: red bold 16 px on the window's black, in the substitute
    // for the font it names.
    Label* count = Form3->Label5;
    QCOMPARE(count->fontColor(), red);
    QVERIFY(!count->color().isValid());
    QVERIFY(!count->autoFillBackground());
    QCOMPARE(count->font().family(), QStringLiteral("PROMT Helv Cyr"));
    QVERIFY(count->font().bold());
    QCOMPARE(count->fontPixelSize(), 16);
    QVERIFY(QFontInfo(count->font()).family() != QStringLiteral("PROMT Helv Cyr"));
    QVERIFY(QFontInfo(count->font()).bold());
    // The loss message.
    QCOMPARE(Form3->Label6->fontColor(), red);
    QCOMPARE(Form3->Label6->fontPixelSize(), 13);
    // The pictures are the game's own, at their own size.
    QCOMPARE(Form3->Image1->picture(), QStringLiteral(":/pictures/fire.bmp"));
    QCOMPARE(Form3->Image1->image().size(), QSize(44, 59));
    QCOMPARE(Form3->Image2->picture(), QStringLiteral(":/pictures/water.jpg"));
    QCOMPARE(Form3->Image2->image().size(), QSize(40, 54));
    // The rail: four positions, one at a time, no tick marks.
    TrackBar* bar = Form3->TrackBar1;
    QVERIFY(bar->horizontal());
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->maximum(), 4);
    QCOMPARE(bar->pageSize(), 1);
    QCOMPARE(bar->lineSize(), 1);
    QCOMPARE(bar->frequency(), 1);
    QCOMPARE(bar->tickPosition(), QSlider::NoTicks);
    // The time box.
    SpinEdit* box = Form3->SpinEdit1;
    QCOMPARE(box->minValue(), 100);
    QCOMPARE(box->maxValue(), 5000);
    QCOMPARE(box->increment(), 50);
    QCOMPARE(box->fontPixelSize(), 11);
}

void Unit3Test::startFromIdleLeavesTheSliderDisabledUntilTheFirstTick() {
    openGame();
    Form3->SpinEdit1->setValue(5000);
    clickStart();
    QVERIFY(Form3->Timer1->isRunning());
    QCOMPARE(Form3->Timer1->interval(), 5000);
    QVERIFY(!Form3->SpinEdit1->isEnabled());
    QVERIFY(Form3->Button2->isEnabled());
    QVERIFY(!Form3->TrackBar1->isEnabled());
    QCOMPARE(counter(), QStringLiteral("0"));
    // The player cannot move the apparatus in advance.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_End, Qt::Key_Down}) {
        press(key);
    }
    QCOMPARE(slider(), 1);
    // The first fire is never under the slider.
    QVERIFY(tickToAFire() != 1);
}

void Unit3Test::arrowKeysPutOutFireAfterFire() {
    openGame();
    Form3->SpinEdit1->setValue(5000);
    clickStart();
    int previous = 1;
    for (int fire = 1; fire <= 8; ++fire) {
        const int slot = tickToAFire();
        QVERIFY(slot != previous); // never where the slider already stands
        moveToTheFire(slot);
        QCOMPARE(counter(), QString::number(fire));
        // Put out: the water stands on the fire's left edge, 4 pixels narrower.
        QVERIFY(!fireShown());
        QVERIFY(waterShown());
        QCOMPARE(Form3->Image2->x(), game1::FireSlotLeft(slot));
        QCOMPARE(Form3->Image2->y(), 96);
        QCOMPARE(Form3->Image2->width(), Form3->Image1->width() - 4);
        // The apparatus rests until the next tick; the window holds the focus.
        QVERIFY(!Form3->TrackBar1->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Form3);
        press(slot == 1 ? Qt::Key_Right : Qt::Key_Left);
        QCOMPARE(slider(), slot);
        QCOMPARE(counter(), QString::number(fire));
        previous = slot;
    }
    QVERIFY(Form3->Timer1->isRunning());
    QVERIFY(!lossShown());
}

void Unit3Test::otherKeysReachTheFireToo_data() {
    QTest::addColumn<int>("towardsFour");
    QTest::addColumn<int>("towardsOne");
    QTest::newRow("Down and Up") << static_cast<int>(Qt::Key_Down) << static_cast<int>(Qt::Key_Up);
    QTest::newRow("Page Down and Page Up")
        << static_cast<int>(Qt::Key_PageDown) << static_cast<int>(Qt::Key_PageUp);
}

void Unit3Test::otherKeysReachTheFireToo() {
    QFETCH(int, towardsFour);
    QFETCH(int, towardsOne);
    openGame();
    Form3->SpinEdit1->setValue(5000);
    clickStart();
    for (int fire = 1; fire <= 4; ++fire) {
        const int slot = tickToAFire();
        const auto key = static_cast<Qt::Key>(slot > slider() ? towardsFour : towardsOne);
        for (int presses = 0; presses < 3 && slider() != slot; ++presses) {
            press(key);
        }
        QCOMPARE(slider(), slot);
        QVERIFY(waterShown());
        QCOMPARE(counter(), QString::number(fire));
    }
    // Home and End jump to the ends of the rail.
    int slot = tickToAFire();
    for (int fires = 0; fires < 50 && slot != 1 && slot != 4; ++fires) {
        // Not at an end: put it out with arrows and take the next one.
        moveToTheFire(slot);
        slot = tickToAFire();
    }
    const QString count = counter();
    press(slot == 4 ? Qt::Key_End : Qt::Key_Home);
    QCOMPARE(slider(), slot);
    QCOMPARE(counter(), QString::number(count.toInt() + 1));
}

void Unit3Test::noInputLosesAtTheSecondTick() {
    openGame();
    clickStart();
    const int slot = tickToAFire();
    tick();
    QVERIFY(lossShown());
    QCOMPARE(counter(), QStringLiteral("0"));
    QVERIFY(!Form3->Timer1->isRunning());
    QVERIFY(!Form3->TrackBar1->isEnabled());
    QVERIFY(Form3->SpinEdit1->isEnabled());
    // The fire that burnt the player stays on the screen.
    QVERIFY(fireShown());
    QCOMPARE(fireSlot(), slot);
    QVERIFY(!waterShown());
    // Keys no longer move anything.
    press(slot > 1 ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(slider(), 1);
    // A new game clears the message.
    clickStart();
    QVERIFY(!lossShown());
    QVERIFY(!fireShown());
    QVERIFY(Form3->Timer1->isRunning());
}

void Unit3Test::startDuringAGameRestartsIt() {
    openGame();
    Form3->SpinEdit1->setValue(5000);
    clickStart();
    moveToTheFire(tickToAFire());
    // The next fire burns somewhere other than slot 1 or under the slider.
    int slot = tickToAFire();
    for (int fires = 0; fires < 50 && slot == 1; ++fires) {
        moveToTheFire(slot);
        slot = tickToAFire();
    }
    QVERIFY(slider() != slot);
    clickStart();
    QCOMPARE(counter(), QStringLiteral("0"));
    QVERIFY(!fireShown());
    QVERIFY(!waterShown());
    QVERIFY(!lossShown());
    QCOMPARE(slider(), 1);
    QVERIFY(Form3->Timer1->isRunning());
    QCOMPARE(Form3->Timer1->interval(), 5000);
    // Start came while the fire burnt, so the slider is still live: it can be
    // moved before the first tick of the new game.
    QVERIFY(Form3->TrackBar1->isEnabled());
    Form3->TrackBar1->setFocus();
    press(Qt::Key_Right);
    QCOMPARE(slider(), 2);
    QCOMPARE(counter(), QStringLiteral("0"));
}

void Unit3Test::startAfterAFireAtSlotOneCountsItAtOnce() {
    openGame();
    Form3->SpinEdit1->setValue(5000);
    clickStart();
    // Play until a fire breaks out at slot 1, with the slider elsewhere.
    int slot = tickToAFire();
    for (int fires = 0; slot != 1 && fires < 50; ++fires) {
        moveToTheFire(slot);
        slot = tickToAFire();
    }
    QCOMPARE(slot, 1);
    QVERIFY(slider() != 1);
    // Start sends the slider home to slot 1, which reaches that fire: the new
    // game begins with it counted and the water at slot 1.
    clickStart();
    QCOMPARE(slider(), 1);
    QCOMPARE(counter(), QStringLiteral("1"));
    QVERIFY(!fireShown());
    QVERIFY(waterShown());
    QCOMPARE(Form3->Image2->x(), game1::FireSlotLeft(1));
    QVERIFY(!Form3->TrackBar1->isEnabled());
    QVERIFY(Form3->Timer1->isRunning());
    QVERIFY(!Form3->SpinEdit1->isEnabled());
    // The first tick of the new game takes the water away.
    QVERIFY(tickToAFire() != 1);
    QCOMPARE(counter(), QStringLiteral("1"));
}

void Unit3Test::draggingOntoTheFireCanCountItTwice() {
    openGame();
    Form3->SpinEdit1->setValue(5000);
    clickStart();
    int slot = tickToAFire();
    for (int fires = 0; fires < 50 && slot != 4; ++fires) {
        moveToTheFire(slot);
        slot = tickToAFire();
    }
    QCOMPARE(slot, 4);
    // Drag the thumb with the mouse, through the window, to the right end.
    TrackBar* bar = Form3->TrackBar1;
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    const QPoint thumb =
        bar->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar)
            .center();
    const QPoint from = bar->mapTo(Form3, thumb);
    const QPoint to = bar->mapTo(Form3, QPoint(bar->width() - 1, thumb.y()));
    const QString count = counter();
    QTest::mousePress(Form3->windowHandle(), Qt::LeftButton, {}, from);
    QVERIFY(bar->isSliderDown());
    QTest::mouseMove(Form3->windowHandle(), to);
    QTest::mouseRelease(Form3->windowHandle(), Qt::LeftButton, {}, to);
    QCOMPARE(slider(), 4);
    // Reaching the fire counts it and disables the slider, which lets go of
    // the thumb; that release is reported at the fire's slot too and counts
    // again, as the help window warns.
    QCOMPARE(counter(), QString::number(count.toInt() + 2));
    QVERIFY(waterShown());
    QCOMPARE(Form3->Image2->x(), game1::FireSlotLeft(4));
    QVERIFY(!bar->isEnabled());
}

void Unit3Test::exitStopsTheGameAndReopeningShowsItAsLeft() {
    openGame();
    Form3->SpinEdit1->setValue(5000);
    clickStart();
    const int first = tickToAFire();
    moveToTheFire(first);
    tickToAFire();
    QTest::mouseClick(Form3->Button1, Qt::LeftButton);
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form3->isVisible());
    QVERIFY(!Form3->Timer1->isRunning());
    QVERIFY(Form3->SpinEdit1->isEnabled());
    QVERIFY(!Form3->TrackBar1->isEnabled());
    QVERIFY(!fireShown());
    QVERIFY(!waterShown());
    // The counter and the slider stay as they were left.
    openGame();
    QCOMPARE(counter(), QStringLiteral("1"));
    QCOMPARE(slider(), first);
    QCOMPARE(Form3->SpinEdit1->value(), 5000);
    QVERIFY(!Form3->Timer1->isRunning());
}

void Unit3Test::tickOnADisabledWindowShowsTheFocusError() {
    auto* app = qobject_cast<Application*>(QCoreApplication::instance());
    QVERIFY(app);
    openGame();
    Form3->SpinEdit1->setValue(5000);
    clickStart();
    moveToTheFire(tickToAFire()); // the water shows, no fire burns
    QVERIFY(!fireShown());
    const int count = counter().toInt();
    Form3->setEnabled(false);
    // The tick comes from the event loop, as the timer's would.
    const bool opened = ExpectErrorBox(
        [] { QTimer::singleShot(0, Form3, [] { Q_EMIT Form3->Timer1->timeout(); }); },
        [&](QMessageBox* box) {
            QCOMPARE(box->text(), QStringLiteral("Cannot focus a disabled or invisible window."));
            QCOMPARE(box->windowTitle(), QCoreApplication::applicationName());
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        });
    QVERIFY(opened);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    // The rest of the tick was skipped: no fire was placed. The water had
    // already gone and the slider been enabled before the failure.
    QVERIFY(!fireShown());
    QVERIFY(!waterShown());
    QVERIFY(!lossShown());
    QVERIFY(Form3->TrackBar1->isEnabledTo(Form3));
    QCOMPARE(counter().toInt(), count);
    QVERIFY(Form3->Timer1->isRunning());
    // The program goes on: with the window enabled again the game continues.
    Form3->setEnabled(true);
    ActivateForWidgets(Form3);
    const int slot = tickToAFire();
    moveToTheFire(slot);
    QCOMPARE(counter().toInt(), count + 1);
}

void Unit3Test::tickOnAHiddenWindowEndsTheGameQuietly() {
    openGame();
    Form3->SpinEdit1->setValue(5000);
    clickStart();
    const int slot = tickToAFire();
    Form3->Hide(); // not by its Exit button
    QCOMPARE(CountErrorBoxes([this] { tick(); }), 0);
    QVERIFY(!Form3->Timer1->isRunning());
    // Nothing else changed: no loss, no new fire.
    QVERIFY(!lossShown());
    QVERIFY(fireShown());
    QCOMPARE(fireSlot(), slot);
    QCOMPARE(counter(), QStringLiteral("0"));
    // A tick with no fire showing does not try to focus the hidden slider.
    Form3->TrackBar1->setPosition(slot); // puts the fire out
    QCOMPARE(counter(), QStringLiteral("1"));
    QVERIFY(!fireShown());
    QCOMPARE(CountErrorBoxes([this] { tick(); }), 0);
    QVERIFY(waterShown());
    QVERIFY(!Form3->Timer1->isRunning());
    // Back through the menu, Start begins a clean game.
    Form3->Button1Click();
    openGame();
    clickStart();
    QCOMPARE(counter(), QStringLiteral("0"));
    QVERIFY(!waterShown());
    QVERIFY(Form3->Timer1->isRunning());
}

PYRLAX_TEST_MAIN(Unit3Test)
#include "unit3_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/button.h"
#include "controls/form.h"
#include "controls/trackbar.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <vector>

// A window holding a four-position slider (as game 1 has it) and a button
// after it in tab order. Every report records the position it could read.
class SliderForm : public Form {
public:
    SliderForm() {
        setScreenPosition({40, 30});
        setOuterSize({220, 120});
        slider = new TrackBar(this);
        slider->setGeometry(33, 20, 155, 31);
        slider->setRange(1, 4);
        slider->setPageStep(1);
        slider->setSingleStep(1);
        slider->setPosition(1);
        button = new Button(this);
        button->setGeometry(33, 70, 75, 25);
        QObject::connect(slider, &TrackBar::changed,
                         [this] { reports.push_back(slider->position()); });
    }

    // Shows and activates the window with the slider focused, at `position`,
    // and no reports recorded yet.
    void open(int position) {
        Show();
        QVERIFY(QTest::qWaitForWindowActive(this));
        slider->setPosition(position);
        slider->setFocus(Qt::OtherFocusReason);
        QVERIFY(slider->hasFocus());
        reports.clear();
    }

    QPoint thumbCentre() const {
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        option.singleStep = slider->singleStep();
        option.pageStep = slider->pageStep();
        option.tickPosition = slider->tickPosition();
        return slider->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
            .center();
    }

    TrackBar* slider = nullptr;
    Button* button = nullptr;
    std::vector<int> reports; // the position read at each report
};

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TrackBarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsAsTheClassicSlider();
    void eachKeyStepsAndReportsOnce_data();
    void eachKeyStepsAndReportsOnce();
    void otherKeysAreNotTaken();
    void wheelStepsTheFocusedSliderOnly();
    void programChangesReportOnlyWhenThePositionMoves_data();
    void programChangesReportOnlyWhenThePositionMoves();
    void aReportReadsTheNewPositionAndMayChangeItAgain();
    void disabledSliderIgnoresKeysAndMouse();
    void disabledSliderIsGreyed();
    void disablingTheFocusedSliderLeavesTheWindowHoldingTheFocus();
    void clickBesideTheThumbStepsOneTowardsTheClick_data();
    void clickBesideTheThumbStepsOneTowardsTheClick();
    void holdingBesideTheThumbStepsUntilTheThumbIsThere();
    void draggingTheThumbReportsEveryMoveAndTheRelease();
    void disablingTheSliderLetsGoOfTheThumbWithAReport();
};

void TrackBarTest::startsAsTheClassicSlider() {
    TrackBar slider;
    QVERIFY(slider.horizontal());
    QCOMPARE(slider.tickPosition(), QSlider::NoTicks);
    slider.setProperty("horizontal", false);
    QCOMPARE(slider.orientation(), Qt::Vertical);
    // The layout's names reach Qt's own properties.
    slider.setProperty("pageSize", 3);
    slider.setProperty("lineSize", 2);
    slider.setProperty("frequency", 5);
    QCOMPARE(slider.pageStep(), 3);
    QCOMPARE(slider.singleStep(), 2);
    QCOMPARE(slider.tickInterval(), 5);
    QCOMPARE(slider.tickPosition(), QSlider::NoTicks);
}

void TrackBarTest::eachKeyStepsAndReportsOnce_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    struct Case {
        const char* name;
        Qt::Key key;
        int from;
        int to;
    };
    const Case cases[] = {
        {"Left 3", Qt::Key_Left, 3, 2},     {"Left 2", Qt::Key_Left, 2, 1},
        {"Left at 1", Qt::Key_Left, 1, 1},  {"Up 4", Qt::Key_Up, 4, 3},
        {"Up at 1", Qt::Key_Up, 1, 1},      {"Right 1", Qt::Key_Right, 1, 2},
        {"Right 3", Qt::Key_Right, 3, 4},   {"Right at 4", Qt::Key_Right, 4, 4},
        {"Down 2", Qt::Key_Down, 2, 3},     {"Down at 4", Qt::Key_Down, 4, 4},
        {"PgUp 3", Qt::Key_PageUp, 3, 2},   {"PgUp at 1", Qt::Key_PageUp, 1, 1},
        {"PgDn 1", Qt::Key_PageDown, 1, 2}, {"PgDn at 4", Qt::Key_PageDown, 4, 4},
        {"Home 3", Qt::Key_Home, 3, 1},     {"Home at 1", Qt::Key_Home, 1, 1},
        {"End 2", Qt::Key_End, 2, 4},       {"End at 4", Qt::Key_End, 4, 4},
    };
    for (const Case& c : cases) {
        QTest::newRow(c.name) << static_cast<int>(c.key) << c.from << c.to;
    }
}

void TrackBarTest::eachKeyStepsAndReportsOnce() {
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(int, to);
    SliderForm form;
    form.open(from);
    QTest::keyClick(form.windowHandle(), static_cast<Qt::Key>(key));
    QCOMPARE(form.slider->position(), to);
    // One report per key press, changed or not, reading the new position.
    QCOMPARE(form.reports, std::vector<int>{to});
    // The slider keeps its arrow keys: the focus does not move on.
    QVERIFY(form.slider->hasFocus());
}

void TrackBarTest::otherKeysAreNotTaken() {
    SliderForm form;
    form.open(2);
    QTest::keyClick(form.windowHandle(), Qt::Key_1);
    QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    QCOMPARE(form.slider->position(), 2);
    QVERIFY(form.reports.empty());
    QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
    QVERIFY(form.button->hasFocus());
    QVERIFY(form.reports.empty());
}

void TrackBarTest::wheelStepsTheFocusedSliderOnly() {
    SliderForm form;
    form.open(2);
    const QPoint at = form.thumbCentre();
    const auto turn = [&](int delta) {
        QWheelEvent wheel(QPointF(at), QPointF(form.slider->mapToGlobal(at)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.slider, &wheel);
    };
    turn(120); // forwards, like Up
    QCOMPARE(form.slider->position(), 1);
    turn(-240); // two notches back in one event: one report
    QCOMPARE(form.slider->position(), 3);
    turn(60); // half a notch: no step yet
    QCOMPARE(form.slider->position(), 3);
    turn(60);
    QCOMPARE(form.slider->position(), 2);
    QCOMPARE(form.reports, (std::vector<int>{1, 3, 2}));
    // Unfocused, the wheel does not reach it.
    form.button->setFocus();
    form.reports.clear();
    turn(-120);
    QCOMPARE(form.slider->position(), 2);
    QVERIFY(form.reports.empty());
}

void TrackBarTest::programChangesReportOnlyWhenThePositionMoves_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("reports");
    QTest::newRow("to another") << 1 << 3 << 3 << 1;
    QTest::newRow("to the same") << 2 << 2 << 2 << 0;
    QTest::newRow("above the range") << 1 << 9 << 4 << 1;
    QTest::newRow("above, already at the end") << 4 << 5 << 4 << 0;
    QTest::newRow("below the range") << 3 << -5 << 1 << 1;
    QTest::newRow("below, already at the start") << 1 << 0 << 1 << 0;
}

void TrackBarTest::programChangesReportOnlyWhenThePositionMoves() {
    QFETCH(int, from);
    QFETCH(int, set);
    QFETCH(int, to);
    QFETCH(int, reports);
    SliderForm form;
    form.slider->setPosition(from);
    form.reports.clear();
    form.slider->setPosition(set);
    QCOMPARE(form.slider->position(), to);
    QCOMPARE(form.reports, std::vector<int>(static_cast<std::size_t>(reports), to));
    // The same holds for a disabled slider and for the layout's property.
    form.slider->setEnabled(false);
    form.reports.clear();
    form.slider->setProperty("position", from);
    QCOMPARE(form.slider->position(), from);
    QCOMPARE(form.reports.size(), std::size_t{from == to ? 0u : 1u});
}

void TrackBarTest::aReportReadsTheNewPositionAndMayChangeItAgain() {
    // A handler that moves the slider from inside a report (as a game may)
    // gets a report of its own, and the input's report is not repeated.
    SliderForm form;
    form.open(2);
    bool bounced = false;
    QObject::connect(form.slider, &TrackBar::changed, [&] {
        if (!bounced && form.slider->position() == 3) {
            bounced = true;
            form.slider->setPosition(1);
        }
    });
    QTest::keyClick(form.windowHandle(), Qt::Key_Right);
    QCOMPARE(form.slider->position(), 1);
    QCOMPARE(form.reports, (std::vector<int>{3, 1}));
}

void TrackBarTest::disabledSliderIgnoresKeysAndMouse() {
    SliderForm form;
    form.open(2);
    form.slider->setEnabled(false);
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp,
                        Qt::Key_PageDown}) {
        QTest::keyClick(form.windowHandle(), key);
    }
    const QPoint thumb = form.thumbCentre();
    QTest::mouseClick(form.slider, Qt::LeftButton, {}, {form.slider->width() - 3, thumb.y()});
    QTest::mouseClick(form.slider, Qt::LeftButton, {}, {3, thumb.y()});
    QTest::mousePress(form.slider, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(form.slider, thumb + QPoint(60, 0));
    QTest::mouseRelease(form.slider, Qt::LeftButton, {}, thumb + QPoint(60, 0));
    QCOMPARE(form.slider->position(), 2);
    QVERIFY(form.reports.empty());
    QVERIFY(!form.slider->isSliderDown());
}

void TrackBarTest::disabledSliderIsGreyed() {
    // On the black of game 1's window the thumb and the rail fade to grey.
    SliderForm form;
    form.setColor(Qt::black);
    const QPoint thumb = form.thumbCentre();
    const QPoint rail(form.slider->width() - 20, thumb.y());
    const QImage enabled = form.slider->grab().toImage();
    form.slider->setEnabled(false);
    const QImage disabled = form.slider->grab().toImage();
    for (const QPoint& at : {thumb, rail}) {
        const int bright = enabled.pixelColor(at).lightness();
        const int grey = disabled.pixelColor(at).lightness();
        QVERIFY2(
            grey < bright - 50 && grey > 30,
            qPrintable(QStringLiteral("lightness %1 enabled, %2 disabled").arg(bright).arg(grey)));
    }
}

void TrackBarTest::disablingTheFocusedSliderLeavesTheWindowHoldingTheFocus() {
    SliderForm form;
    form.open(2);
    form.slider->setEnabled(false);
    // The focus does not move on to the button: the window itself holds it.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&form));
    QVERIFY(!form.button->hasFocus());
    QTest::keyClick(form.windowHandle(), Qt::Key_Right);
    QCOMPARE(form.slider->position(), 2);
    QVERIFY(form.reports.empty());
    // Enabled again, the slider takes keys once it is given the focus.
    form.slider->setEnabled(true);
    form.slider->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form.windowHandle(), Qt::Key_Right);
    QCOMPARE(form.reports, std::vector<int>{3});
}

void TrackBarTest::clickBesideTheThumbStepsOneTowardsTheClick_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("rightOfThumb");
    QTest::addColumn<int>("to");
    QTest::newRow("right from 1") << 1 << true << 2;
    QTest::newRow("right from 3") << 3 << true << 4;
    QTest::newRow("left from 4") << 4 << false << 3;
    QTest::newRow("left from 2") << 2 << false << 1;
}

void TrackBarTest::clickBesideTheThumbStepsOneTowardsTheClick() {
    QFETCH(int, from);
    QFETCH(bool, rightOfThumb);
    QFETCH(int, to);
    SliderForm form;
    form.open(from);
    const QPoint thumb = form.thumbCentre();
    // At the far end of the rail, yet one step only.
    const QPoint at(rightOfThumb ? form.slider->width() - 2 : 1, thumb.y());
    QTest::mouseClick(form.slider, Qt::LeftButton, {}, at);
    QCOMPARE(form.slider->position(), to);
    QCOMPARE(form.reports, std::vector<int>{to});
    QVERIFY(!form.slider->isSliderDown());
}

void TrackBarTest::holdingBesideTheThumbStepsUntilTheThumbIsThere() {
    SliderForm form;
    form.open(1);
    form.slider->setPosition(3);
    const QPoint atThree = form.thumbCentre();
    form.slider->setPosition(1);
    form.reports.clear();
    QTest::mousePress(form.slider, Qt::LeftButton, {}, atThree);
    QCOMPARE(form.reports, std::vector<int>{2});
    // Held, it steps again until the thumb lies under the mouse, then stops.
    QTRY_COMPARE_WITH_TIMEOUT(form.slider->position(), 3, 5000);
    QTest::qWait(400);
    QCOMPARE(form.slider->position(), 3);
    QTest::mouseRelease(form.slider, Qt::LeftButton, {}, atThree);
    QCOMPARE(form.reports, (std::vector<int>{2, 3}));
}

void TrackBarTest::draggingTheThumbReportsEveryMoveAndTheRelease() {
    SliderForm form;
    form.open(1);
    const QPoint start = form.thumbCentre();
    SendMouse(form.slider, QEvent::MouseButtonPress, start, Qt::LeftButton);
    QVERIFY(form.slider->isSliderDown());
    QVERIFY(form.reports.empty()); // grabbing the thumb moves nothing
    // Two small moves stay at slot 1, then the thumb is dragged to the end
    // and back one slot; every move reports, moved or not.
    const int slot = (form.slider->width() - 20) / 3;
    const QPoint moves[] = {start + QPoint(1, 0), start + QPoint(2, 1), start + QPoint(3 * slot, 0),
                            start + QPoint(3 * slot + 1, 0), start + QPoint(2 * slot, 0)};
    for (const QPoint& to : moves) {
        SendMouse(form.slider, QEvent::MouseMove, to, Qt::LeftButton);
    }
    QCOMPARE(form.reports, (std::vector<int>{1, 1, 4, 4, 3}));
    SendMouse(form.slider, QEvent::MouseButtonRelease, moves[4], Qt::NoButton);
    QVERIFY(!form.slider->isSliderDown());
    QCOMPARE(form.reports, (std::vector<int>{1, 1, 4, 4, 3, 3}));
    // A move after the release is no drag.
    SendMouse(form.slider, QEvent::MouseMove, start, Qt::NoButton);
    QCOMPARE(form.reports.size(), std::size_t{6});
}

void TrackBarTest::disablingTheSliderLetsGoOfTheThumbWithAReport() {
    // A handler that disables the slider when the thumb reaches slot 3 (as a
    // game does on reaching the fire) gets the release's report at once.
    SliderForm form;
    form.open(1);
    QObject::connect(form.slider, &TrackBar::changed, [&] {
        if (form.slider->position() == 3) {
            form.slider->setEnabled(false);
        }
    });
    const QPoint start = form.thumbCentre();
    SendMouse(form.slider, QEvent::MouseButtonPress, start, Qt::LeftButton);
    const int slot = (form.slider->width() - 20) / 3;
    SendMouse(form.slider, QEvent::MouseMove, start + QPoint(slot, 0), Qt::LeftButton);
    SendMouse(form.slider, QEvent::MouseMove, start + QPoint(2 * slot, 0), Qt::LeftButton);
    QVERIFY(!form.slider->isEnabled());
    QVERIFY(!form.slider->isSliderDown());
    QCOMPARE(form.reports, (std::vector<int>{2, 3, 3}));
    // The rest of the drag reaches a deaf slider.
    SendMouse(form.slider, QEvent::MouseMove, start + QPoint(3 * slot, 0), Qt::LeftButton);
    SendMouse(form.slider, QEvent::MouseButtonRelease, start, Qt::NoButton);
    QCOMPARE(form.slider->position(), 3);
    QCOMPARE(form.reports.size(), std::size_t{3});
    // Disabling with no thumb held reports nothing.
    form.slider->setEnabled(true);
    form.reports.clear();
    form.slider->setEnabled(false);
    QVERIFY(form.reports.empty());
}

QTEST_MAIN(TrackBarTest)
#include "trackbar_test.moc"

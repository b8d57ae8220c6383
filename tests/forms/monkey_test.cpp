// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/button.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/memo.h"
#include "controls/shape.h"
#include "controls/spinedit.h"
#include "controls/timer.h"
#include "controls/trackbar.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/Unit4.h"
#include "forms/Unit5.h"
#include "forms/Unit6.h"
#include "rules/game0.h"
#include "rules/game1.h"
#include "rules/random.h"
#include "support/forms.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QStyleOptionSlider>
#include <QWindow>

#include <array>
#include <cstdint>
#include <exception>
#include <random>

namespace {

// The count applies to each seed's stream, so a full run plays this many events five times: once
// for each fixed seed and once for the extra row added in randomPlay_data.
constexpr int EventsPerSeed = 20000;
constexpr std::array<std::uint32_t, 4> FixedSeeds = {1u, 1998u, 20240601u, 3735928559u};

// Keys other than the digits: what a player's hand finds besides them.
constexpr std::array<Qt::Key, 14> OtherKeys = {
    Qt::Key_Left,     Qt::Key_Right,  Qt::Key_Up,    Qt::Key_Down,  Qt::Key_PageUp,
    Qt::Key_PageDown, Qt::Key_Home,   Qt::Key_End,   Qt::Key_Tab,   Qt::Key_Return,
    Qt::Key_Enter,    Qt::Key_Escape, Qt::Key_Minus, Qt::Key_Period};

// Whether a caption reads as a decimal integer, as the counters must.
bool Decimal(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    // A leading minus is skipped here, so a lone "-" leaves nothing to read and fails below. A
    // zero may stand only by itself: "0" and "-0" pass, "07" and "-05" do not.
    const qsizetype start = text.front() == QLatin1Char('-') ? 1 : 0;
    if (start == text.size() || (text.at(start) == QLatin1Char('0') && text.size() > start + 1)) {
        return false;
    }
    for (qsizetype i = start; i < text.size(); ++i) {
        if (!text.at(i).isDigit()) {
            return false;
        }
    }
    return true;
}

// QColor::rgb() sets the alpha byte to 0xFF; masking it off leaves the bare 0xRRGGBB that
// brokenGame0 compares with game0::KindColour. Opaque red, 0xFFFF0000, becomes 0x00FF0000.
QRgb Rgb(const QColor& colour) {
    return colour.rgb() & 0xFFFFFFu;
}

} // namespace

// Takes the place of the desktop's browser and mail program.
class LinkRecorder : public QObject {
    Q_OBJECT

public:
    // Compared after every event with linkRequestsExpected, so both must be set back to zero
    // together when a stream begins.
    int requests = 0;

public Q_SLOTS:
    // QDesktopServices finds this by the name "open" passed to setUrlHandler, so it must stay a
    // slot under that name taking a QUrl.
    void open(const QUrl& /*url*/) { ++requests; }
};

// Every window played by a seeded random stream of clicks, keys, slider
// drags and timer ticks, with window-system close requests only at the very
// end. After every event the rules that hold whatever the player does are
// checked. The game timers' own ticks are silenced so that the seed alone
// decides a run; ticks are fired by the stream instead.
class MonkeyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void randomPlay_data();
    void randomPlay();

private:
    // n must be at least 1. Every draw advances the one shared generator, so adding, removing or
    // reordering a draw anywhere changes all later events, and a seed noted earlier then replays a
    // different run. The standard leaves the distribution's algorithm open, so another standard
    // library may also give other events for the same seed.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool chance(int percent) { return below(100) < percent; }
    Form* visibleForm() const;
    void settleActivation();

    // The events; each records what it did in `event`.
    void click(Form* form);
    void key(Form* form);
    void tick(Form* form);
    void dragStep();

    // Empty when every rule holds after the last event; else what broke.
    QString broken();
    // Besides checking, these two store the present state as the base for the next comparison, so
    // each is to run once per event, after the event has been handled.
    QString brokenGame0();
    QString brokenGame1();
    QString where() const;

    std::mt19937 random;
    std::uint32_t seed = 0;
    int index = 0;
    QString event;

    QTimer watchdog;
    QStringList boxes;
    LinkRecorder links;
    int linkRequestsExpected = 0;
    QList<QStringList> helpTexts;

    // A drag of game 1's slider in progress: the moves still to come.
    int dragMovesLeft = -1;
    // Where the mouse was last pressed or moved in the drag; the release is sent to the same
    // point.
    QPoint dragPoint;

    // What the last event left, to compare the next one with.
    bool started0 = false;
    bool started1 = false;
    // Set by tick() and cleared by the next brokenGame1(), which then applies the rules for a tick
    // to what it finds.
    bool ticked1 = false;
    bool fireBefore1 = false;
    QString count0;
    QString count1;
    QRgb lamp0 = 0;
    bool fireOut0 = false;
    std::int32_t lastKind0 = 0;
    std::int32_t lastSlot1 = 0;

    // What the stream reached, to show that it played the games.
    QSet<Form*> visited;
    int fires0 = 0;
    int putOut0 = 0;
    int fires1 = 0;
    int putOut1 = 0;
    int ticks = 0;
    int drags = 0;
};

namespace {

// The handler that was installed before QuietAboutRaise, which passes on to it every message but
// the one it drops. Cleanup puts it back.
QtMessageHandler testMessages = nullptr;

// The offscreen platform says at every Show that it cannot raise a window.
void QuietAboutRaise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message != QLatin1String("This plugin does not support raise()")) {
        testMessages(type, context, message);
    }
}

} // namespace

void MonkeyTest::initTestCase() {
    testMessages = qInstallMessageHandler(QuietAboutRaise);
    for (const char* scheme : {"http", "mailto"}) {
        // From here QDesktopServices::openUrl calls links for these schemes instead of starting a
        // program. The registration is global and refers to links, so cleanupTestCase takes it
        // back while links still exists.
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &links, "open");
    }
    // An error box would stop the stream: it is noted and closed at once.
    watchdog.setInterval(5);
    // A modal box run by exec() blocks the event that opened it, but its nested loop still serves
    // timers, so this one can close the box from inside. What it notes in boxes makes broken()
    // fail once the event returns.
    connect(&watchdog, &QTimer::timeout, this, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->text();
            box->button(QMessageBox::Ok)->click();
        } else {
            // A modal window that is no message box has no common text to quote, so its class name
            // stands in the report.
            boxes << modal->metaObject()->className();
            modal->close();
        }
    });
    watchdog.start();
}

void MonkeyTest::cleanupTestCase() {
    qInstallMessageHandler(testMessages);
    watchdog.stop();
    for (const char* scheme : {"http", "mailto"}) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
}

void MonkeyTest::init() {
    // randomPlay seeds the games' random source with its stream's seed.
    OpenWindows();
    // The signals are blocked rather than the timers stopped: isRunning() still tells whether a
    // game is on, which the checks and the choice of events depend on, while no timeout reaches
    // the window.
    Form2->Timer1->blockSignals(true);
    Form3->Timer1->blockSignals(true);
    // The flag tells the next check that a counter going back to its start is allowed. A click on
    // a disabled button emits no clicked(), so it does not excuse a reset.
    connect(Form2->Button2, &QPushButton::clicked, this, [this] { started0 = true; });
    connect(Form3->Button2, &QPushButton::clicked, this, [this] { started1 = true; });
    helpTexts = {Form5->Memo1->lines(), Form5->Memo2->lines(), Form5->Memo3->lines()};
    QVERIFY(ShowActive(Form1));

    // One test object serves all the seeds, so whatever a stream leaves behind has to be cleared
    // here.
    boxes.clear();
    links.requests = 0;
    linkRequestsExpected = 0;
    dragMovesLeft = -1;
    started0 = started1 = ticked1 = fireBefore1 = false;
    // The bases are read from the newly opened windows, so the first event is already compared
    // with real values. Kind 0 and slot 0 below match no real fire, as both count from 1.
    count0 = Form2->Label11->caption();
    count1 = Form3->Label5->caption();
    lamp0 = Rgb(Form2->Shape1->brushColor());
    fireOut0 = false;
    lastKind0 = 0;
    lastSlot1 = 0;
    visited = {Form1};
    fires0 = putOut0 = fires1 = putOut1 = ticks = drags = 0;
}

void MonkeyTest::cleanup() {
    // A check that fails in mid-drag leaves the mouse button down; without this release the next
    // seed would begin with it still pressed.
    if (dragMovesLeft >= 0 && Form3->isVisible()) {
        QTest::mouseRelease(Form3->windowHandle(), Qt::LeftButton, {}, dragPoint);
    }
    CloseWindows();
}

void MonkeyTest::randomPlay_data() {
    QTest::addColumn<std::uint32_t>("streamSeed");
    for (const std::uint32_t fixed : FixedSeeds) {
        QTest::addRow("seed %u", fixed) << fixed;
    }
    // One new seed every run, or the one asked for to replay a failure.
    bool given = false;
    // When the variable is unset or is not a number that fits, given becomes false and the clock
    // is used. The cast keeps the low 32 bits of the milliseconds, which repeat after about 49.7
    // days.
    const std::uint32_t asked = qEnvironmentVariable("PYRLAX_MONKEY_SEED").toUInt(&given);
    const auto fresh =
        given ? asked : static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
    QTest::addRow("%s seed %u", given ? "asked" : "new", fresh) << fresh;
}

Form* MonkeyTest::visibleForm() const {
    // Returns the first visible window in the order of AllWindows(). That it is the sole one is
    // checked by broken(), which counts them all.
    for (Form* form : AllWindows()) {
        if (form->isVisible()) {
            return form;
        }
    }
    return nullptr;
}

void MonkeyTest::settleActivation() {
    // A window manager activates the window that was shown.
    if (Form* form = visibleForm()) {
        ActivateForWidgets(form);
    }
}

QString MonkeyTest::where() const {
    // The first arg() fills both places marked %1. The event text goes in last, so nothing inside
    // it can be mistaken for a marker.
    return QStringLiteral("seed %1, event %2 (%3; replay with PYRLAX_MONKEY_SEED=%1): ")
        .arg(seed)
        .arg(index)
        .arg(event);
}

void MonkeyTest::click(Form* form) {
    QPoint point;
    QWidget* target = nullptr;
    // The menu's "Выход" ends the program, which only the end of the stream may do.
    // Half the clicks aim at one of the window's controls, so that the
    // stream moves between windows and plays the games.
    QList<QWidget*> controls;
    // Direct children have their geometry in the window's own coordinates, the ones that childAt()
    // and the mouse events below use. Children that let the mouse through are left out, since a
    // click on them would land on what lies beneath.
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(form) && !child->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            controls << child;
        }
    }
    for (int tries = 0; tries < 20; ++tries) {
        if (!controls.isEmpty() && chance(50)) {
            // The point lies inside the chosen control, but another may cover it there, so the
            // target is looked up again from the point.
            const QRect box = controls.at(below(static_cast<int>(controls.size())))->geometry();
            point = box.topLeft() + QPoint(below(box.width()), below(box.height()));
        } else {
            point = QPoint(below(form->width()), below(form->height()));
        }
        target = form->childAt(point);
        if (form != Form1 || target != Form1->Button3) {
            break;
        }
    }
    // Reached when all twenty tries hit the exit button; a point near the window's corner is then
    // clicked instead.
    if (form == Form1 && target == Form1->Button3) {
        point = QPoint(2, 2);
        target = form->childAt(point);
    }
    const bool link = target != nullptr && (target == Form4->Label5 || target == Form4->Label6 ||
                                            target == Form6->Label4);
    linkRequestsExpected += link ? 1 : 0;
    // The text is stored before the click is sent, so a failure or an exception during the click
    // is reported with the right event.
    event = QStringLiteral("click %1 at %2,%3 on %4")
                .arg(form->objectName())
                .arg(point.x())
                .arg(point.y())
                .arg(target ? target->objectName() : QStringLiteral("the window"));
    // Sent to the native window rather than to the target, so Qt itself decides which widget gets
    // it, as with a real mouse.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, point);
}

void MonkeyTest::key(Form* form) {
    // The digits of game 0 come often, the arrows of game 1 too.
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Of 100 rolls, 30 give the keys 1 to 3, 8 any digit, 32 an arrow, 18 any of OtherKeys and 12
    // a letter, at times with Shift.
    const int roll = below(100);
    if (roll < 30) {
        key = static_cast<Qt::Key>(Qt::Key_1 + below(3));
    } else if (roll < 38) {
        key = static_cast<Qt::Key>(Qt::Key_0 + below(10));
    } else if (roll < 70) {
        // Takes one of the first four entries, so the arrows must stay at the head of OtherKeys.
        key = OtherKeys.at(static_cast<std::size_t>(below(4)));
    } else if (roll < 88) {
        key = OtherKeys.at(static_cast<std::size_t>(below(static_cast<int>(OtherKeys.size()))));
    } else {
        key = static_cast<Qt::Key>(Qt::Key_A + below(26));
        if (chance(30)) {
            modifiers = Qt::ShiftModifier;
        }
    }
    event = QStringLiteral("key %1%2 to %3")
                .arg(modifiers ? QStringLiteral("Shift+") : QString())
                .arg(QKeySequence(key).toString())
                .arg(form->objectName());
    QTest::keyClick(form->windowHandle(), key, modifiers);
}

void MonkeyTest::tick(Form* form) {
    event = QStringLiteral("tick of %1").arg(form->objectName());
    ++ticks;
    if (form == Form2) {
        Form2->Timer1Timer();
    } else {
        ticked1 = true;
        // Must be read before the tick runs, since the tick may place a fire. brokenGame1 needs
        // the earlier state to tell a lost game from a new fire.
        fireBefore1 = Form3->Image1->isVisibleTo(Form3);
        Form3->Timer1Timer();
    }
}

void MonkeyTest::dragStep() {
    // Press on the thumb or beside it, move about the rail, let go.
    TrackBar* bar = Form3->TrackBar1;
    QWindow* window = Form3->windowHandle();
    auto pointNear = [&] {
        // The area reaches 20 pixels past the rail's ends and 10 above and below it, then is held
        // within the window: in one 300 wide, x = 310 becomes 299.
        const QRect rail = bar->geometry().adjusted(-20, -10, 20, 10);
        const QPoint point(rail.left() + below(rail.width()), rail.top() + below(rail.height()));
        return QPoint(qBound(0, point.x(), Form3->width() - 1),
                      qBound(0, point.y(), Form3->height() - 1));
    };
    if (dragMovesLeft < 0) {
        QPoint from = pointNear();
        if (chance(60)) {
            // QSlider's own initStyleOption() is protected, so the option is filled by hand. The
            // style works out the thumb's place from the range and position given here.
            QStyleOptionSlider option;
            option.initFrom(bar);
            option.orientation = bar->orientation();
            option.minimum = bar->minimum();
            option.maximum = bar->maximum();
            option.sliderPosition = bar->sliderPosition();
            option.sliderValue = bar->value();
            from = bar->mapTo(Form3, bar->style()
                                         ->subControlRect(QStyle::CC_Slider, &option,
                                                          QStyle::SC_SliderHandle, bar)
                                         .center());
        }
        ++drags;
        // Counts down to 0, which means that the release comes next; -1 means no drag. With 2 the
        // drag takes four events: press, move, move, release.
        dragMovesLeft = 1 + below(4);
        dragPoint = from;
        event = QStringLiteral("slider press at %1,%2").arg(from.x()).arg(from.y());
        QTest::mousePress(window, Qt::LeftButton, {}, from);
    } else if (dragMovesLeft > 0) {
        --dragMovesLeft;
        dragPoint = pointNear();
        event = QStringLiteral("slider move to %1,%2").arg(dragPoint.x()).arg(dragPoint.y());
        QTest::mouseMove(window, dragPoint);
    } else {
        dragMovesLeft = -1;
        event = QStringLiteral("slider release at %1,%2").arg(dragPoint.x()).arg(dragPoint.y());
        QTest::mouseRelease(window, Qt::LeftButton, {}, dragPoint);
    }
}

QString MonkeyTest::broken() {
    if (!boxes.isEmpty()) {
        return QStringLiteral("an error box opened: ") + boxes.join(QStringLiteral(" | "));
    }
    if (QApplication::activeModalWidget() != nullptr) {
        return QStringLiteral("a modal window is left open");
    }
    int shown = 0;
    // All windows are counted because a hand-over can go wrong either way: the old window left
    // showing gives 2, and a new one not shown gives 0.
    for (Form* form : AllWindows()) {
        shown += form->isVisible() ? 1 : 0;
    }
    if (shown != 1) {
        return QStringLiteral("%1 windows are visible").arg(shown);
    }
    if (!Form2->isVisible() && Form2->Timer1->isRunning()) {
        return QStringLiteral("game 0's timer runs with its window hidden");
    }
    if (!Form3->isVisible() && Form3->Timer1->isRunning()) {
        return QStringLiteral("game 1's timer runs with its window hidden");
    }
    if (links.requests != linkRequestsExpected) {
        return QStringLiteral("%1 link requests for %2 clicks on links")
            .arg(links.requests)
            .arg(linkRequestsExpected);
    }
    if (Form5->isVisible() &&
        (Form5->Memo1->lines() != helpTexts.at(0) || Form5->Memo2->lines() != helpTexts.at(1) ||
         Form5->Memo3->lines() != helpTexts.at(2))) {
        return QStringLiteral("a help text changed");
    }
    QString game = brokenGame0();
    if (game.isEmpty()) {
        game = brokenGame1();
    }
    return game;
}

QString MonkeyTest::brokenGame0() {
    const QString count = Form2->Label11->caption();
    if (!Decimal(count)) {
        return QStringLiteral("game 0's counter reads \"%1\"").arg(count);
    }
    const bool running = Form2->Timer1->isRunning();
    // Both must be enabled exactly when the timer is stopped, so being equal to running is the
    // broken case.
    if (Form2->Button2->isEnabled() == running || Form2->SpinEdit1->isEnabled() == running) {
        return QStringLiteral("game 0's Start button or time box is enabled with the timer %1")
            .arg(running ? "running" : "stopped");
    }
    const QRgb lamp = Rgb(Form2->Shape1->brushColor());
    const std::int32_t kind = game0::state.FireKind;
    if (started0) {
        started0 = false;
        if (count != QStringLiteral("0")) {
            return QStringLiteral("game 0's counter reads %1 after Start").arg(count);
        }
        lastKind0 = 1; // Start makes the first fire of a game not red
    } else if (count != count0) {
        // The counter counts fires lit, and one event can light one at most: from "4" only "5" is
        // accepted.
        if (count.toLongLong() != count0.toLongLong() + 1) {
            return QStringLiteral("game 0's counter went from %1 to %2").arg(count0, count);
        }
        ++fires0;
        if (kind < 1 || kind > 3) {
            return QStringLiteral("game 0 lit a fire of kind %1").arg(kind);
        }
        if (kind == lastKind0) {
            return QStringLiteral("game 0 lit kind %1 twice in a row").arg(kind);
        }
        if (lamp != game0::KindColour(kind) || !Form2->Shape1->isVisibleTo(Form2)) {
            return QStringLiteral("game 0's lamp does not show kind %1").arg(kind);
        }
        lastKind0 = kind;
    } else if (lamp != lamp0) {
        return QStringLiteral("game 0's lamp changed colour with no new fire");
    }
    // Counts the moment FireOut turns true. The fires lit so far must not be zero, so the state
    // before a game's first fire is not taken for a success.
    if (game0::state.FireOut && !fireOut0 && running && count != QStringLiteral("0")) {
        ++putOut0;
    }
    count0 = count;
    lamp0 = lamp;
    fireOut0 = game0::state.FireOut;
    return {};
}

QString MonkeyTest::brokenGame1() {
    const QString count = Form3->Label5->caption();
    if (!Decimal(count)) {
        return QStringLiteral("game 1's counter reads \"%1\"").arg(count);
    }
    const bool running = Form3->Timer1->isRunning();
    if (Form3->SpinEdit1->isEnabled() == running) {
        return QStringLiteral("game 1's time box is enabled with the timer %1")
            .arg(running ? "running" : "stopped");
    }
    // isVisibleTo() leaves aside whether the window itself is shown, so these rules are checked
    // while the player is in another window too.
    const bool fire = Form3->Image1->isVisibleTo(Form3);
    const bool water = Form3->Image2->isVisibleTo(Form3);
    const std::int32_t slot = game1::state.FirePos;
    if (fire && water) {
        return QStringLiteral("game 1 shows the fire and the water together");
    }
    // The range is tested first, so FireSlotLeft is asked only about slots 1 to 4.
    if (fire && (slot < 1 || slot > 4 || Form3->Image1->x() != game1::FireSlotLeft(slot))) {
        return QStringLiteral("game 1's fire stands at %1, not at slot %2")
            .arg(Form3->Image1->x())
            .arg(slot);
    }
    if (fire && running && !Form3->TrackBar1->isEnabled()) {
        return QStringLiteral("game 1's fire burns with the slider disabled");
    }
    if (started1) {
        started1 = false;
        // "1" when the last game's fire was at slot 1 and the slider elsewhere.
        if (count != QStringLiteral("0") && count != QStringLiteral("1")) {
            return QStringLiteral("game 1's counter reads %1 after Start").arg(count);
        }
        lastSlot1 = 1; // Start makes the first fire of a game not lie under the slider
    } else if (count.toLongLong() < count1.toLongLong()) {
        return QStringLiteral("game 1's counter went down from %1 to %2").arg(count1, count);
    } else {
        // This counter counts fires put out, so its rise is added to the total: "3" to "5" adds 2.
        // The value found just after Start is not added.
        putOut1 += static_cast<int>(count.toLongLong() - count1.toLongLong());
    }
    if (ticked1) {
        ticked1 = false;
        if (count != count1) {
            return QStringLiteral("a tick changed game 1's counter");
        }
        if (fireBefore1) {
            // The fire still burnt: the game is lost.
            if (running || !fire || !Form3->Label6->isVisibleTo(Form3) ||
                Form3->TrackBar1->isEnabled()) {
                return QStringLiteral("game 1's tick on a burning fire did not end the game");
            }
        } else {
            if (!fire) {
                return QStringLiteral("game 1's tick placed no fire");
            }
            ++fires1;
            // With lastSlot1 at 2, the next fire must be at 1, 3 or 4.
            if (slot == lastSlot1) {
                return QStringLiteral("game 1 placed a fire at slot %1 twice in a row").arg(slot);
            }
            if (QApplication::focusWidget() != Form3->TrackBar1) {
                return QStringLiteral("game 1's slider does not have the focus at a new fire");
            }
            lastSlot1 = slot;
        }
    }
    count1 = count;
    return {};
}

void MonkeyTest::randomPlay() {
    QFETCH(std::uint32_t, streamSeed);
    seed = streamSeed;
    random.seed(seed);
    RandomSeed = seed; // the games' own random source
    qInfo("monkey seed %u (replay with PYRLAX_MONKEY_SEED=%u)", seed, seed);

    for (index = 0; index < EventsPerSeed; ++index) {
        Form* form = visibleForm();
        QVERIFY(form != nullptr);
        visited.insert(form);
        try {
            if (dragMovesLeft >= 0) {
                dragStep(); // a drag goes on until the button is let go
            } else {
                const bool game = form == Form2 || form == Form3;
                // In game 1 with its timer running, 25 rolls of 100 tick, 35 click, 30 press a key
                // and 10 start a drag. With the timer stopped the first 25 become clicks. Outside
                // the games it is 60 clicks and 40 keys.
                const int roll = below(100);
                if (game && roll < 25 &&
                    (form == Form2 ? Form2->Timer1 : Form3->Timer1)->isRunning()) {
                    tick(form);
                } else if (form == Form3 && roll >= 90) {
                    dragStep();
                } else if (roll < 60) {
                    click(form);
                } else {
                    key(form);
                }
            }
        } catch (const std::exception& error) {
            QFAIL(qPrintable(where() + QStringLiteral("exception escaped: ") + error.what()));
        }
        // Has to come before the checks: focusWidget() is null unless a window is active, and the
        // rule about the slider's focus would then fail.
        settleActivation();
        const QString why = broken();
        if (!why.isEmpty()) {
            QFAIL(qPrintable(where() + why));
        }
    }
    // The last event may fall inside a drag. Setting 0 skips the remaining moves, so dragStep()
    // sends the release at once.
    if (dragMovesLeft >= 0) {
        dragMovesLeft = 0;
        dragStep();
    }
    qInfo("%d ticks, %d drags; game 0: %d fires, %d put out; game 1: %d fires, %d put out; "
          "%d link requests",
          ticks, drags, fires0, putOut0, fires1, putOut1, links.requests);
    // The stream played both games, and went everywhere.
    const QList<Form*> windows = AllWindows();
    QCOMPARE(visited, QSet<Form*>(windows.begin(), windows.end()));
    QVERIFY(fires0 > 0 && putOut0 > 0);
    QVERIFY(fires1 > 0 && putOut1 > 0);

    // The end: a close request from the window system on one of the windows
    // that have been on the screen ends the program's loop with status 0.
    QList<Form*> onScreen;
    for (Form* form : AllWindows()) {
        // A window gets its native handle when it is first shown, and the close request is sent to
        // that handle, so windows without one cannot be chosen.
        if (form->windowHandle() != nullptr) {
            onScreen << form;
        }
    }
    Form* closed = onScreen.at(below(static_cast<int>(onScreen.size())));
    event = QStringLiteral("close request to %1").arg(closed->objectName());
    // The timer fires once exec() is running; sent earlier, the request would find no loop to end.
    QTimer::singleShot(0, closed, [closed] {
        QCloseEvent close;
        QCoreApplication::sendEvent(closed->windowHandle(), &close);
    });
    QTimer guard;
    guard.setSingleShot(true);
    // Should the close request not end the loop, this ends it after ten seconds with status 1, so
    // the test fails instead of hanging.
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    const int status = QCoreApplication::exec();
    QVERIFY2(status == 0, qPrintable(where() + QStringLiteral("the loop did not end")));
    // The watchdog still runs during the final loop, so an error box opened while closing is noted
    // and shows up here.
    QVERIFY2(boxes.isEmpty(), qPrintable(where() + boxes.join(QStringLiteral(" | "))));
}

PYRLAX_TEST_MAIN(MonkeyTest)

#include "monkey_test.moc"

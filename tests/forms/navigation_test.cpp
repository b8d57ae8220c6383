// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/button.h"
#include "controls/focus.h"
#include "controls/handlers.h"
#include "controls/timer.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/Unit4.h"
#include "forms/Unit5.h"
#include "forms/Unit6.h"
#include "support/forms.h"

#include <QSet>

#include <algorithm>

// Records every show and hide of the windows, in order.
class VisibilityLog : public QObject {
public:
    // Lines such as "show Form2" in the order of the events; tests clear the list to look at one
    // step alone.
    QStringList entries;

    // Qt keeps a filter object only once per watched object, so watching the same window again
    // does not double its entries.
    void watch(Form* form) { form->installEventFilter(this); }
    // Every window, also one that is built later.
    void watchAll() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
            qobject_cast<Form*>(watched) != nullptr) {
            // Spontaneous events come from the window system, for example when a window is
            // minimised; only what the program itself shows or hides is logged.
            if (!event->spontaneous()) {
                const char* what = event->type() == QEvent::Show ? "show " : "hide ";
                entries << QLatin1String(what) +
                               watched->objectName().mid(1); // "TFormN" -> "FormN"
            }
        }
        // The filter only listens: false lets the event go on to its window.
        return false;
    }
};

class NavigationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void onlyTheMenuIsShownAtStart();
    void aWindowBuiltOnFirstUseOpensAsIfBuiltAtStart_data();
    void aWindowBuiltOnFirstUseOpensAsIfBuiltAtStart();
    void menuButtonsHandOverAndClosingButtonsReturn_data();
    void menuButtonsHandOverAndClosingButtonsReturn();
    void openingAGameWindowStartsNoGame();
    void exitEndsTheLoopWithoutHidingTheMenu();
    void menuCaptionsFitTheirButtons();
    void everyButtonTakesEnter();
    void errorInAHandlerShowsTheErrorBoxAndTheProgramGoesOn();
    void errorEscapingAnEventReachesTheErrorBox();

private:
    // Shared by the tests and emptied by init(). A test that rebuilds the windows has to watch the
    // new ones, or later tests would log nothing.
    VisibilityLog log;
};

void NavigationTest::initTestCase() {
    OpenWindows();
    for (Form* form : AllWindows()) {
        log.watch(form);
    }
}

// Brings every test back to the menu alone, whichever window the previous test left open.
void NavigationTest::init() {
    for (Form* form : AllWindows()) {
        form->Hide();
    }
    QVERIFY(ShowActive(Form1));
    // Cleared last, so the hiding and showing done here does not appear in a test's log.
    log.entries.clear();
}

void NavigationTest::cleanupTestCase() {
    CloseWindows();
}

namespace {
int FormCount() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](QWidget* w) {
        return qobject_cast<Form*>(w) != nullptr;
    }));
}
// What the menu's button shows and hides, in order: a game window (one with a
// clock) opens after the menu has gone, any other window before it goes.
QStringList HandOver(Form* window) {
    const QString shown = "show " + window->objectName().mid(1); // "TFormN" -> "FormN"
    if (window->findChildren<Timer*>().isEmpty()) {
        return {shown, QStringLiteral("hide Form1")};
    }
    return {QStringLiteral("hide Form1"), shown};
}
} // namespace

void NavigationTest::onlyTheMenuIsShownAtStart() {
    CloseWindows();
    OpenWindows();
    QCOMPARE(FormCount(), 1); // the others are built when first reached
    for (Form* form : AllWindows()) {
        QVERIFY(!form->isVisible());
        log.watch(form);
    }
    QCOMPARE(Form::mainWindow(), Form1);
    QCOMPARE(FormCount(), static_cast<int>(Forms().size()));
}

void NavigationTest::aWindowBuiltOnFirstUseOpensAsIfBuiltAtStart_data() {
    menuButtonsHandOverAndClosingButtonsReturn_data();
}

// The first click on a menu button builds its window: the hand-over order,
// the focus on first activation and the outer geometry at first show are
// those of a window that already existed.
void NavigationTest::aWindowBuiltOnFirstUseOpensAsIfBuiltAtStart() {
    QFETCH(int, target);
    CloseWindows();
    OpenWindows();
    QVERIFY(ShowActive(Form1));
    VisibilityLog firstUse;
    firstUse.watchAll();
    const WindowFacts& facts = Forms()[static_cast<size_t>(target)];
    QPushButton* menuButton = OpeningButton(facts);
    QVERIFY(menuButton);
    QCOMPARE(FormCount(), 1);
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QCOMPARE(FormCount(), 2);
    Form* window = AllWindows().at(target);
    QCOMPARE(firstUse.entries, HandOver(window));
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(window->firstTabStop() != nullptr);
    QCOMPARE(QApplication::focusWidget(), window->firstTabStop());
    QCOMPARE(window->frameGeometry(), QRect(window->screenPosition(), window->outerSize()));
    // The rest of the tests watch the windows built from here on.
    for (Form* form : AllWindows()) {
        log.watch(form);
    }
}

// Every window but the menu, by its index in Forms().
void NavigationTest::menuButtonsHandOverAndClosingButtonsReturn_data() {
    QTest::addColumn<int>("target");
    for (int target = 1; target < static_cast<int>(Forms().size()); ++target) {
        QTest::newRow(Forms()[static_cast<size_t>(target)].name) << target;
    }
}

void NavigationTest::menuButtonsHandOverAndClosingButtonsReturn() {
    QFETCH(int, target);
    const WindowFacts& facts = Forms()[static_cast<size_t>(target)];
    QPushButton* menuButton = OpeningButton(facts);
    QVERIFY(menuButton);
    QTest::mouseClick(menuButton, Qt::LeftButton);
    Form* window = AllWindows().at(target);
    QCOMPARE(log.entries, HandOver(window));
    QVERIFY(QTest::qWaitForWindowActive(window));
    for (Form* form : AllWindows()) {
        QCOMPARE(form->isVisible(), form == window);
    }

    log.entries.clear();
    QPushButton* closing = ClosingButton(facts);
    QVERIFY(closing);
    QTest::mouseClick(closing, Qt::LeftButton);
    QCOMPARE(log.entries, (QStringList{"show Form1", "hide " + window->objectName().mid(1)}));
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void NavigationTest::openingAGameWindowStartsNoGame() {
    for (QPushButton* button : {Form1->Button1, Form1->Button2}) {
        // Called by hand because Qt Test runs it only once per test, and the second button also
        // needs the menu in front.
        init();
        QTest::mouseClick(button, Qt::LeftButton);
        // Both games are looked at after each click, so opening one must not start the other
        // either. The casts give the list a single element type.
        for (Form* game : {static_cast<Form*>(Form2), static_cast<Form*>(Form3)}) {
            for (Timer* timer : game->findChildren<Timer*>()) {
                QVERIFY(!timer->isRunning());
            }
        }
    }
}

void NavigationTest::exitEndsTheLoopWithoutHidingTheMenu() {
    // Delayed until exec() runs, because a request to quit made before the loop starts would have
    // no effect on it.
    QTimer::singleShot(0, Form1, [] { QTest::mouseClick(Form1->Button3, Qt::LeftButton); });
    QTimer guard;
    guard.setSingleShot(true);
    // Status 99 tells a loop stopped by the guard from one ended by the button, which gives 0.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(Form1->isVisible());
    QVERIFY(log.entries.isEmpty());
}

// Every push button of every window is the controls' Button, which Enter
// presses as Space does (tests/controls/button_test.cpp).
void NavigationTest::everyButtonTakesEnter() {
    for (Form* form : AllWindows()) {
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            QVERIFY2(qobject_cast<Button*>(button) != nullptr,
                     qPrintable(form->objectName() + "." + button->objectName()));
        }
    }
}

void NavigationTest::menuCaptionsFitTheirButtons() {
    // The menu's buttons are those that open the windows and its closing one.
    const QList<QPushButton*> buttons = Form1->findChildren<QPushButton*>();
    QSet<QString> expected;
    for (const WindowFacts& window : Forms()) {
        expected << QLatin1String(&window == &Forms().front() ? window.closer : window.opener);
    }
    QSet<QString> found;
    for (QPushButton* button : buttons) {
        found << button->objectName();
    }
    QCOMPARE(found, expected);
    for (QPushButton* button : buttons) {
        const QRect contents = ButtonTextRoom(button);
        const QFontMetrics metrics(button->font());
        const int needed = metrics.horizontalAdvance(button->text());
        QVERIFY2(needed <= contents.width(),
                 qPrintable(QStringLiteral("\"%1\" needs %2 px in %3, has %4")
                                .arg(button->text())
                                .arg(needed)
                                .arg(QFontInfo(button->font()).family())
                                .arg(contents.width())));
        QCOMPARE(button->font().pixelSize(), 11);
        QVERIFY(metrics.height() <= contents.height());
    }
}

void NavigationTest::errorInAHandlerShowsTheErrorBoxAndTheProgramGoesOn() {
    // The cast proves that the test runs under the program's own Application class and not a plain
    // QApplication.
    auto* app = qobject_cast<Application*>(QCoreApplication::instance());
    QVERIFY(app);
    Timer ticker(Form1);
    ticker.setInterval(1);
    int ticks = 0;
    QObject::connect(&ticker, &Timer::timeout, [&] {
        // The error is thrown inside RunHandler, so this covers errors caught there; errors thrown
        // outside it have their own test below.
        RunHandler([&] {
            ++ticks;
            throw PlatformError("Cannot focus a disabled or invisible window");
        });
    });
    const bool opened = ExpectErrorBox(
        [&] { ticker.setRunning(true); },
        [&](QMessageBox* box) {
            // The message is thrown without a full stop and shown with one.
            QCOMPARE(box->text(), QStringLiteral("Cannot focus a disabled or "
                                                 "invisible window."));
            QCOMPARE(box->windowTitle(), QCoreApplication::applicationName());
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        });
    // Stopped before the checks that follow, as another tick would open a new box over them.
    ticker.setRunning(false);
    QVERIFY(opened);
    // The timer went on ticking while the box was open, but only one box opened.
    QVERIFY(ticks >= 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // The program goes on: the menu is active again and still works.
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    // A working button proves that the menu is no longer blocked by the application-modal box.
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(Form5->isVisible());
}

// Any other error that escapes an event handler still reaches the box.
class Throwing : public QObject {
public:
    // Throws straight out of event(), with no RunHandler around it; other events are handled as
    // usual.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            throw std::runtime_error("Stop!");
        }
        return QObject::event(e);
    }
};

void NavigationTest::errorEscapingAnEventReachesTheErrorBox() {
    Throwing receiver;
    // A posted event is delivered by the event loop, so the error leaves through Qt's dispatch and
    // not through this call. The queue owns the new event, and receiver lives until the box has
    // been dealt with. "Stop!" is shown unchanged, with no full stop added.
    QVERIFY(
        ExpectErrorBox([&] { QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User)); },
                       [](QMessageBox* box) { QCOMPARE(box->text(), QStringLiteral("Stop!")); }));
}

PYRLAX_TEST_MAIN(NavigationTest)
#include "navigation_test.moc"

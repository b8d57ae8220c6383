// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/button.h"
#include "controls/form.h"
#include "support/controls.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QTimer>

// A window with three buttons and a recorder for the characters it receives.
class KeyForm : public Form {
public:
    // The buttons are children of the form, which deletes them, and their creation order gives the
    // tab order the focus tests rely on. They stack at y = 10, 50 and 90, each 30 high, so a click
    // on one cannot land on another.
    explicit KeyForm(bool main = false) {
        setMainForm(main);
        setScreenPosition({40, 30});
        setOuterSize({300, 200});
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new Button(this);
            buttons[i]->setObjectName(QStringLiteral("Button%1").arg(i + 1));
            buttons[i]->setGeometry(10, 10 + 40 * i, 80, 30);
        }
    }
    // Characters in order of arrival, noted before the handler overwrites them.
    QString received;
    // What the handler leaves in the key for the caller; the default, a null character, replaces
    // whatever was typed.
    char16_t replaceWith = u'\0';
    Button* buttons[3] = {};

protected:
    void FormKeyPress(char16_t& key) override {
        received.append(QChar(key));
        key = replaceWith;
    }
};

// Each test builds its own windows on the stack, so focus and visibility do not carry over from
// one to the next. The focus belongs to the whole application and follows the active window, so
// the focus tests wait for activation before they read it or send keys.
class FormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensAtItsStoredPlaceAndSize();
    void requestsNoCaptionBarButtons();
    void showRaisesAndActivates();
    void closeHidesASecondaryWindowAndEndsTheLoopForTheMain();
    void closeRequestOnAnyWindowEndsTheProgram();
    void activationFocusesTheFirstEnabledVisibleTabStop();
    void disablingTheFocusedControlLeavesTheWindowHoldingTheFocus();
    void reactivationAfterTheWindowHeldTheFocusPicksTheFirstTabStop();
    void arrowKeysMoveTheFocusBetweenButtons();
    void arrowKeysStayInAControlThatUsesThem();
    void charactersReachTheWindowOnlyWhileItHoldsTheFocus();
    void inputReachingAHiddenWindowDoesNothing();
};

void FormTest::opensAtItsStoredPlaceAndSize() {
    KeyForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Offscreen windows have no frame, so the outer size is the client size.
    QCOMPARE(form.frameGeometry().topLeft(), QPoint(40, 30));
    QCOMPARE(form.frameGeometry().size(), QSize(300, 200));
}

// The flags can be read without showing the form. CustomizeWindowHint drops Qt's default
// decorations, so the title bar has to be asked for by its own hint.
void FormTest::requestsNoCaptionBarButtons() {
    KeyForm form;
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::Window));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint}) {
        QVERIFY(!flags.testFlag(hint));
    }
}

void FormTest::showRaisesAndActivates() {
    KeyForm first;
    KeyForm second;
    first.Show();
    QVERIFY(QTest::qWaitForWindowActive(&first));
    second.Show();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    // Showing a visible window again only brings it to the front.
    int shows = 0;
    // Hiding the window and showing it again would also bring it to the front, but would count one
    // Show event here. Installed only after the first Show, the filter starts from zero.
    struct ShowCounter : QObject {
        int* count;
        explicit ShowCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) {
                ++*count;
            }
            // The event goes on to the form; the filter only watches.
            return false;
        }
    } counter(&shows);
    first.installEventFilter(&counter);
    first.Show();
    QVERIFY(QTest::qWaitForWindowActive(&first));
    QCOMPARE(shows, 0);
    QVERIFY(first.isVisible() && second.isVisible());
}

void FormTest::closeHidesASecondaryWindowAndEndsTheLoopForTheMain() {
    KeyForm main(true);
    KeyForm secondary;
    main.Show();
    secondary.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&secondary));
    secondary.Close();
    QVERIFY(!secondary.isVisible());
    QVERIFY(main.isVisible());

    // The close has to come from inside the event loop, since an exit asked for before exec()
    // starts has no effect.
    QTimer::singleShot(0, &main, [&] { main.Close(); });
    QTimer guard;
    guard.setSingleShot(true);
    // If the close does not end the loop, the test fails after five seconds with 99 against the
    // expected 0 instead of hanging.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(main.isVisible()); // the main window is not hidden first
}

void FormTest::closeRequestOnAnyWindowEndsTheProgram() {
    KeyForm main(true);
    KeyForm secondary;
    main.Show();
    main.Hide();
    secondary.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&secondary));
    // The event is sent directly, as a request from outside would arrive, not through Close(). A
    // QCloseEvent starts out accepted, so finding it not accepted shows that the form refused it.
    // A failed QVERIFY leaves only the lambda, and the loop still runs on to its exit.
    QTimer::singleShot(0, &secondary, [&] {
        QCloseEvent request;
        QApplication::sendEvent(&secondary, &request);
        QVERIFY(!request.isAccepted()); // the secondary window is not closed on its own
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
}

// The tab stops are tried in creation order: with the first disabled, the second gets the focus;
// with the first hidden and the second refusing focus, the third does.
void FormTest::activationFocusesTheFirstEnabledVisibleTabStop() {
    KeyForm form;
    form.buttons[0]->setEnabled(false);
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.buttons[1]);

    KeyForm hiddenFirst;
    hiddenFirst.buttons[0]->hide();
    hiddenFirst.buttons[1]->setFocusPolicy(Qt::NoFocus);
    hiddenFirst.Show();
    QVERIFY(QTest::qWaitForWindowActive(&hiddenFirst));
    QCOMPARE(QApplication::focusWidget(), hiddenFirst.buttons[2]);
}

// Qt by itself passes the focus of a disabled widget to the next one in the tab chain, here
// buttons[2]; the form has to take it instead.
void FormTest::disablingTheFocusedControlLeavesTheWindowHoldingTheFocus() {
    KeyForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.buttons[1]->setFocus();
    form.buttons[1]->setEnabled(false);
    QCOMPARE(QApplication::focusWidget(), &form);
    // Disabling a control without the focus moves nothing.
    form.buttons[2]->setFocus();
    form.buttons[0]->setEnabled(false);
    QCOMPARE(QApplication::focusWidget(), form.buttons[2]);
}

// The second window is there to take the activation away, so that the form gets it back while its
// last focus holder was the form itself. With buttons[0] disabled, the first tab stop is
// buttons[1].
void FormTest::reactivationAfterTheWindowHeldTheFocusPicksTheFirstTabStop() {
    KeyForm form;
    KeyForm other;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.buttons[0]->setEnabled(false);
    QCOMPARE(QApplication::focusWidget(), &form);
    other.Show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.buttons[1]);
}

void FormTest::arrowKeysMoveTheFocusBetweenButtons() {
    KeyForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.buttons[0]);
    // Each step starts where the one before ended: from 0 the focus goes 1, 2, 1, 0, 1, 2. Down
    // and Right go forward, Up and Left back; no step goes past either end.
    const struct {
        Qt::Key key;
        int expected;
    } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Right, 2}, {Qt::Key_Up, 1},
                 {Qt::Key_Left, 0}, {Qt::Key_Down, 1},  {Qt::Key_Down, 2}};
    for (const auto& step : steps) {
        QTest::keyClick(form.windowHandle(), step.key);
        QCOMPARE(QApplication::focusWidget(), form.buttons[step.expected]);
    }
}

void FormTest::arrowKeysStayInAControlThatUsesThem() {
    KeyForm form;
    auto* edit = new QLineEdit(QStringLiteral("abc"), &form);
    edit->setGeometry(100, 10, 80, 24);
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Activation gives the focus to buttons[0], created earlier, so the edit has to be focused by
    // hand. From position 1 in "abc" the cursor has room to move right, to 2.
    edit->setFocus();
    edit->setCursorPosition(1);
    QTest::keyClick(form.windowHandle(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->cursorPosition(), 2);
}

// Keys go to the window handle, and Qt passes them to whatever holds the focus. Disabling the
// focused button makes the form that holder, so "3a" is recorded while "12" before it and "4"
// after it are not.
void FormTest::charactersReachTheWindowOnlyWhileItHoldsTheFocus() {
    KeyForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TypeText(form.windowHandle(), "12");
    QCOMPARE(form.received, QString()); // a button has the focus
    form.buttons[0]->setEnabled(false);
    QCOMPARE(QApplication::focusWidget(), &form);
    TypeText(form.windowHandle(), "3a");
    QCOMPARE(form.received, QStringLiteral("3a"));
    // Tab gives the focus to a control again; characters stop arriving.
    QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != &form);
    TypeText(form.windowHandle(), "4");
    QCOMPARE(form.received, QStringLiteral("3a"));
}

void FormTest::inputReachingAHiddenWindowDoesNothing() {
    KeyForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    int clicks = 0;
    QObject::connect(form.buttons[0], &QPushButton::clicked, [&clicks] { ++clicks; });
    // The button is a direct child, so its geometry is already in the window coordinates
    // mouseClick expects: (49, 24) for the first button.
    const QPoint centre = form.buttons[0]->geometry().center();
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, centre);
    QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    // One click from the mouse and one from Space, which presses buttons[0] because activation
    // focused it. This shows that both inputs work before the form is hidden, so a count still at
    // 2 afterwards means they were dropped.
    QCOMPARE(clicks, 2);
    // What was on its way to the window when a handler hid it: the second
    // click of a burst, a key typed meanwhile.
    form.Hide();
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, centre);
    QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    QCOMPARE(clicks, 2);
}

PYRLAX_CONTROLS_TEST_MAIN(FormTest)
#include "form_test.moc"

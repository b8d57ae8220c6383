// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/announcer.h"

#include "support/controls.h"

#include <QAccessible>
#include <QPushButton>

namespace {

// The announcer's appearances, as "show: NAME" and "hide: NAME": Qt tells
// assistive technology of each as it delivers these events.
class Appearances : public QObject {
public:
    QStringList seen;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            seen << QStringLiteral("%1: %2").arg(
                QLatin1String(event->type() == QEvent::Show ? "show" : "hide"),
                QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name));
        }
        return false;
    }
};

} // namespace

// Screen readers speak a notification as it appears: each event's messages
// must make the announcer appear anew, named with them, after the event is
// handled, and nothing else in its window may change.
class AnnouncerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachEventsMessagesAppearAsANotification();
    void comesAfterTheHandlersFocusChange();
    void aWindowShownAgainSaysNothingOld();
    void leavesTheFocusAndThePictureAlone();
};

void AnnouncerTest::eachEventsMessagesAppearAsANotification() {
    QWidget window;
    Announcer announcer(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&announcer);
    QCOMPARE(iface->role(), QAccessible::Notification);
    QVERIFY(iface->state().invisible);

    Appearances appearances;
    announcer.installEventFilter(&appearances);
    announcer.announce(QStringLiteral("клавиша 1, красный"));
    QVERIFY(appearances.seen.isEmpty()); // not before the event is handled
    QTRY_COMPARE(appearances.seen, QStringList{"show: клавиша 1, красный"});
    // The same message again is a new fire of the same kind: said again.
    announcer.announce(QStringLiteral("клавиша 1, красный"));
    QTRY_COMPARE(appearances.seen.size(), 3);
    // Two messages of one event are said together, in order.
    announcer.announce(QStringLiteral("Вода: позиция 1. Потушено: 1"));
    announcer.announce(QStringLiteral("Игра началась"));
    QTRY_COMPARE(appearances.seen.size(), 5);
    QCOMPARE(appearances.seen, (QStringList{"show: клавиша 1, красный", "hide: клавиша 1, красный",
                                            "show: клавиша 1, красный", "hide: клавиша 1, красный",
                                            "show: Вода: позиция 1. Потушено: 1. Игра началась"}));
    QVERIFY(!iface->state().invisible);
}

void AnnouncerTest::comesAfterTheHandlersFocusChange() {
    QWidget window;
    QPushButton button(QStringLiteral("Старт"), &window);
    Announcer announcer(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    button.setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &button);

    // A handler that announces, then disables its focused button, which
    // moves the focus: the message appears once the focus has moved.
    QStringList order;
    Appearances appearances;
    announcer.installEventFilter(&appearances);
    connect(qApp, &QApplication::focusChanged, &window, [&order] { order << "focus"; });
    announcer.announce(QStringLiteral("Игра началась"));
    button.setEnabled(false);
    QVERIFY(order.contains("focus"));
    QVERIFY(appearances.seen.isEmpty());
    QTRY_COMPARE(appearances.seen, QStringList{"show: Игра началась"});
}

void AnnouncerTest::aWindowShownAgainSaysNothingOld() {
    QWidget window;
    Announcer announcer(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    announcer.announce(QStringLiteral("Вы сгорели на работе"));
    QTRY_VERIFY(announcer.isVisible());

    Appearances appearances;
    announcer.installEventFilter(&appearances);
    window.hide();
    // Nothing is said in a window that is not shown, then or later.
    announcer.announce(QStringLiteral("Пожар: позиция 2"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
    QVERIFY(!announcer.isVisible());
    QVERIFY(QAccessible::queryAccessibleInterface(&announcer)->state().invisible);
    QVERIFY2(!appearances.seen.join(' ').contains("show"), qPrintable(appearances.seen.join(", ")));

    // A message given just before its window hides is dropped too.
    announcer.announce(QStringLiteral("Игра началась"));
    window.hide();
    window.show();
    QTest::qWait(20);
    QVERIFY(!announcer.isVisible());

    // The next event is said as usual.
    announcer.announce(QStringLiteral("Игра началась"));
    QTRY_VERIFY(announcer.isVisible());
    QCOMPARE(announcer.accessibleName(), QStringLiteral("Игра началась"));
}

void AnnouncerTest::leavesTheFocusAndThePictureAlone() {
    QWidget window;
    window.resize(100, 60);
    QPushButton button(QStringLiteral("OK"), &window);
    button.setGeometry(0, 0, 60, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button.setFocus();
    const QImage before = window.grab().toImage();

    Announcer announcer(&window);
    announcer.announce(QStringLiteral("Пожар: позиция 2"));
    QTRY_VERIFY(announcer.isVisible());
    QCOMPARE(QApplication::focusWidget(), &button);
    QCOMPARE(window.grab().toImage(), before);
    // A click where it stands reaches the control below.
    QCOMPARE(window.childAt(0, 0), &button);
}

PYRLAX_CONTROLS_TEST_MAIN(AnnouncerTest)
#include "announcer_test.moc"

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

// Screen readers speak a notification as it appears: each message must make
// the announcer appear anew, named with it, and nothing else in its window may
// change.
class AnnouncerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachMessageAppearsAsANotification();
    void leavesTheFocusAndThePictureAlone();
};

void AnnouncerTest::eachMessageAppearsAsANotification() {
    QWidget window;
    Announcer announcer(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&announcer);
    QCOMPARE(iface->role(), QAccessible::Notification);
    QVERIFY(iface->state().invisible);

    Appearances appearances;
    announcer.installEventFilter(&appearances);
    announcer.announce(QStringLiteral("красный — клавиша 1"));
    // The same message again is a new fire of the same kind: said again.
    announcer.announce(QStringLiteral("красный — клавиша 1"));
    announcer.announce(QStringLiteral("Вы сгорели"));
    QCOMPARE(appearances.seen,
             (QStringList{"show: красный — клавиша 1", "hide: красный — клавиша 1",
                          "show: красный — клавиша 1", "hide: красный — клавиша 1",
                          "show: Вы сгорели"}));
    QVERIFY(!iface->state().invisible);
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
    QVERIFY(announcer.isVisible());
    QCOMPARE(QApplication::focusWidget(), &button);
    QCOMPARE(window.grab().toImage(), before);
    // A click where it stands reaches the control below.
    QCOMPARE(window.childAt(0, 0), &button);
}

PYRLAX_CONTROLS_TEST_MAIN(AnnouncerTest)
#include "announcer_test.moc"

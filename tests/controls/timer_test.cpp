// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/timer.h"

#include <QSignalSpy>
#include <QTest>

// A hold of every timer (a web page's hidden tab): a held timer keeps its
// settings but does not fire, and starts again with a whole interval.
class TimerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void heldTimerWaitsAndStartsAgainWithAWholeInterval();
    void settingsTakenDuringTheHoldCountAfterIt();
};

void TimerTest::cleanup() {
    Timer::holdAll(false);
}

void TimerTest::heldTimerWaitsAndStartsAgainWithAWholeInterval() {
    Timer timer;
    timer.setInterval(400);
    timer.setRunning(true);
    QSignalSpy fired(&timer, &Timer::timeout);
    QTest::qWait(300);
    Timer::holdAll(true);
    QVERIFY(timer.isRunning());
    QTest::qWait(600);
    QCOMPARE(fired.count(), 0);
    // Not the 100 ms the interval had left before the hold: a whole one.
    Timer::holdAll(false);
    QTest::qWait(150);
    QCOMPARE(fired.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(fired.count(), 1, 5000);
}

void TimerTest::settingsTakenDuringTheHoldCountAfterIt() {
    Timer stopped;
    Timer started;
    stopped.setInterval(50);
    started.setInterval(50);
    stopped.setRunning(true);
    Timer::holdAll(true);
    stopped.setRunning(false);
    started.setRunning(true);
    started.setInterval(60);
    QVERIFY(!stopped.isRunning());
    QVERIFY(started.isRunning());
    QSignalSpy stoppedFired(&stopped, &Timer::timeout);
    QSignalSpy startedFired(&started, &Timer::timeout);
    QTest::qWait(200);
    QCOMPARE(startedFired.count(), 0);
    Timer::holdAll(false);
    QTRY_VERIFY_WITH_TIMEOUT(startedFired.count() >= 2, 5000);
    QCOMPARE(started.interval(), 60);
    QCOMPARE(stoppedFired.count(), 0);
}

QTEST_MAIN(TimerTest)
#include "timer_test.moc"

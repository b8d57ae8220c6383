// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/button.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/spinedit.h"
#include "controls/timer.h"
#include "controls/trackbar.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "rules/game0.h"
#include "rules/game1.h"
#include "rules/random.h"
#include "support/forms.h"

#include <QWindow>

#include <cstdint>
#include <fstream>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

// AddressSanitizer keeps freed memory in quarantine, so the resident size
// grows under it whatever the program does; LeakSanitizer checks that build.
#if defined(__SANITIZE_ADDRESS__)
#define PYRLAX_RSS_MEANINGFUL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PYRLAX_RSS_MEANINGFUL 0
#endif
#endif
#ifndef PYRLAX_RSS_MEANINGFUL
#define PYRLAX_RSS_MEANINGFUL 1
#endif

namespace {

constexpr int Fires = 10000;
constexpr int WarmUpFires = 1000;
// Growth allowed between the end of the warm-up and the end of the run.
constexpr std::int64_t RssTolerance = 2 * 1024 * 1024;

// The resident set size in bytes, or -1 where it cannot be read here.
std::int64_t ResidentBytes() {
#ifdef Q_OS_LINUX
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    if (statm >> pages >> resident) {
        return resident * sysconf(_SC_PAGESIZE);
    }
#endif
    return -1;
}

} // namespace

// Ten thousand fires of each game, each put out with the right input through
// the window system, the ticks fired by hand: the counter ends at the right
// number and the memory the program holds stays flat once warmed up.
class SoakTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void game0TenThousandFires();
    void game1TenThousandFires();

private:
    static void checkMemory(std::int64_t warm, std::int64_t end);
};

void SoakTest::initTestCase() {
    OpenWindows(31337);
    QVERIFY(Form1 && Form2 && Form3);
    // The games' clocks are silenced: every tick comes from the test, so a
    // slow run (under the sanitizers, say) gets no tick in between.
    Form2->Timer1->blockSignals(true);
    Form3->Timer1->blockSignals(true);
}

void SoakTest::cleanupTestCase() {
    CloseWindows();
}

void SoakTest::checkMemory(std::int64_t warm, std::int64_t end) {
    if (!PYRLAX_RSS_MEANINGFUL || warm < 0 || end < 0) {
        qInfo("resident size not checked in this build or on this system");
        return;
    }
    qInfo("resident size after warm-up %lld KiB, at the end %lld KiB",
          static_cast<long long>(warm / 1024), static_cast<long long>(end / 1024));
    QVERIFY2(end - warm <= RssTolerance,
             qPrintable(QStringLiteral("grew by %1 KiB").arg((end - warm) / 1024)));
}

void SoakTest::game0TenThousandFires() {
    game0::state = game0::State{};
    QVERIFY(OpenFromMenu(&TForm1::Button1Click, Form2));
    QTest::mouseClick(Form2->Button2, Qt::LeftButton);
    QVERIFY(Form2->Timer1->isRunning());
    QCOMPARE(QApplication::focusWidget(), Form2);

    QWindow* window = Form2->windowHandle();
    std::int64_t warm = -1;
    for (int fire = 1; fire <= Fires; ++fire) {
        Form2->Timer1Timer();
        QVERIFY2(Form2->Timer1->isRunning(), qPrintable(QString::number(fire)));
        const std::int32_t kind = game0::state.FireKind;
        QVERIFY(kind >= 1 && kind <= 3);
        QTest::keyClick(window, static_cast<char>('0' + kind));
        QVERIFY2(game0::state.FireOut, qPrintable(QString::number(fire)));
        if (fire == WarmUpFires) {
            warm = ResidentBytes();
        }
    }
    // The next tick lights one more fire and counts it.
    Form2->Timer1Timer();
    QVERIFY(Form2->Timer1->isRunning());
    QVERIFY(!Form2->Label5->isVisibleTo(Form2));
    QCOMPARE(Form2->Label11->caption(), QString::number(Fires + 1));
    const std::int64_t end = ResidentBytes();

    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QVERIFY(!Form2->isVisible());
    QVERIFY(!Form2->Timer1->isRunning());
    checkMemory(warm, end);
}

void SoakTest::game1TenThousandFires() {
    game1::state = game1::State{};
    QVERIFY(OpenFromMenu(&TForm1::Button2Click, Form3));
    QTest::mouseClick(Form3->Button2, Qt::LeftButton);
    QVERIFY(Form3->Timer1->isRunning());

    QWindow* window = Form3->windowHandle();
    TrackBar* slider = Form3->TrackBar1;
    std::int64_t warm = -1;
    for (int fire = 1; fire <= Fires; ++fire) {
        Form3->Timer1Timer();
        QVERIFY2(Form3->Image1->isVisibleTo(Form3), qPrintable(QString::number(fire)));
        QCOMPARE(QApplication::focusWidget(), slider);
        const std::int32_t slot = game1::state.FirePos;
        QVERIFY(slot >= 1 && slot <= 4);
        // Moving onto the fire puts it out and disables the slider, so the
        // arrows stop reaching it exactly there.
        for (int step = 0; step < 3 && slider->isEnabled(); ++step) {
            QTest::keyClick(window, slot > slider->position() ? Qt::Key_Right : Qt::Key_Left);
        }
        QVERIFY2(!Form3->Image1->isVisibleTo(Form3), qPrintable(QString::number(fire)));
        QCOMPARE(slider->position(), slot);
        if (fire == WarmUpFires) {
            warm = ResidentBytes();
        }
    }
    QCOMPARE(Form3->Label5->caption(), QString::number(Fires));
    QVERIFY(Form3->Timer1->isRunning());
    QVERIFY(!Form3->Label6->isVisibleTo(Form3));
    const std::int64_t end = ResidentBytes();

    QTest::mouseClick(Form3->Button1, Qt::LeftButton);
    QVERIFY(!Form3->isVisible());
    QVERIFY(!Form3->Timer1->isRunning());
    checkMemory(warm, end);
}

PYRLAX_TEST_MAIN(SoakTest)

#include "soak_test.moc"

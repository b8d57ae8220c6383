// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/image.h"
#include "support/forms.h"

#include <thread>

// A picture decoded ahead on its own thread is the picture the box would
// have decoded itself, and goes only to a box given that picture; the work
// given alongside runs on that thread before it ends.
class MenuPictureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void theMenuShowsThePictureDecodedAhead();
    void takesOnlyItsOwnPicture_data();
    void takesOnlyItsOwnPicture();
};

namespace {

const QString Engine = QStringLiteral(":/pictures/engine.jpg");
const QString Water = QStringLiteral(":/pictures/water.jpg");
const QString Fire = QStringLiteral(":/pictures/fire.bmp");

// The box's picture with nothing decoded ahead.
QImage DecodedInPlace(const QString& resource) {
    EndDecodeAhead();
    Image box;
    box.setPicture(resource);
    return box.image();
}

} // namespace

void MenuPictureTest::initTestCase() {
    OpenWindows(); // registers the resources
    CloseWindows();
}

void MenuPictureTest::theMenuShowsThePictureDecodedAhead() {
    const QImage inPlace = DecodedInPlace(Engine);
    QVERIFY(!inPlace.isNull());
    BeginWorkAhead();
    OpenWindows();
    QCOMPARE(Form1->Image1->image(), inPlace);
    CloseWindows();
}

void MenuPictureTest::takesOnlyItsOwnPicture_data() {
    QTest::addColumn<QString>("ahead");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("alongside"); // whether the work alongside runs
    QTest::newRow("the same picture") << Engine << Engine << true;
    QTest::newRow("another picture") << Engine << Water << true;
    // Not a JPEG: the thread fails, and the box reads it itself.
    QTest::newRow("a bitmap") << Fire << Fire << true;
    // No thread: the work is left to whoever needs it first.
    QTest::newRow("no such resource") << QStringLiteral(":/pictures/none.jpg") << Water << false;
}

void MenuPictureTest::takesOnlyItsOwnPicture() {
    QFETCH(QString, ahead);
    QFETCH(QString, shown);
    QFETCH(bool, alongside);
    const QImage inPlace = DecodedInPlace(shown);
    QVERIFY(!inPlace.isNull());
    std::thread::id ranOn;
    DecodeAhead(ahead, [&ranOn] { ranOn = std::this_thread::get_id(); });
    Image box;
    box.setPicture(shown);
    QCOMPARE(box.image(), inPlace);
    // A picture no box took is dropped: the next box of it decodes it itself.
    EndDecodeAhead();
    Image next;
    next.setPicture(ahead == shown ? shown : Water);
    QCOMPARE(next.image(), DecodedInPlace(ahead == shown ? shown : Water));
    QCOMPARE(ranOn != std::thread::id(), alongside);
    QVERIFY(ranOn != std::this_thread::get_id());
}

PYRLAX_TEST_MAIN(MenuPictureTest)
#include "menupicture_test.moc"

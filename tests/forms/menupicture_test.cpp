// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/image.h"
#include "support/forms.h"

// A picture decoded ahead on its own thread is the picture the box would
// have decoded itself, and goes only to a box given that picture.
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
    QTest::newRow("the same picture") << Engine << Engine;
    QTest::newRow("another picture") << Engine << Water;
    // Not a JPEG: the thread fails, and the box reads it itself.
    QTest::newRow("a bitmap") << Fire << Fire;
    QTest::newRow("no such resource") << QStringLiteral(":/pictures/none.jpg") << Water;
}

void MenuPictureTest::takesOnlyItsOwnPicture() {
    QFETCH(QString, ahead);
    QFETCH(QString, shown);
    const QImage inPlace = DecodedInPlace(shown);
    QVERIFY(!inPlace.isNull());
    DecodeAhead(ahead);
    Image box;
    box.setPicture(shown);
    QCOMPARE(box.image(), inPlace);
    // A picture no box took is dropped: the next box of it decodes it itself.
    EndDecodeAhead();
    Image next;
    next.setPicture(ahead == shown ? shown : Water);
    QCOMPARE(next.image(), DecodedInPlace(ahead == shown ? shown : Water));
}

PYRLAX_TEST_MAIN(MenuPictureTest)
#include "menupicture_test.moc"

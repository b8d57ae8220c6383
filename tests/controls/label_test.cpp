// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/label.h"
#include "support/controls.h"

#include <QSignalSpy>

class LabelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void growsToTheRightWithItsCaptionButNotBelowItsLayoutSize();
    void paintsItsOwnColourBehindTheText();
    void clicksOnReleaseInside();
};

void LabelTest::growsToTheRightWithItsCaptionButNotBelowItsLayoutSize() {
    QWidget window;
    Label label(&window);
    label.setGeometry(172, 104, 16, 32);
    label.setFontPixelSize(27);
    label.setCaption(QStringLiteral("10000"));
    QCOMPARE(label.size(), QSize(16, 32)); // measured only once it is polished
    window.ensurePolished();
    QCOMPARE(label.size(), QSize(16, 32).expandedTo(label.sizeHint()));
    QVERIFY(label.width() > 16);

    label.setCaption(QStringLiteral("0"));
    QCOMPARE(label.pos(), QPoint(172, 104));
    QCOMPARE(label.size(), QSize(16, 32).expandedTo(label.sizeHint()));

    label.setCaption(QStringLiteral("1000"));
    QCOMPARE(label.pos(), QPoint(172, 104)); // the left edge stays
    QCOMPARE(label.width(), label.sizeHint().width());
    QVERIFY(label.width() > 3 * QFontMetrics(label.font()).horizontalAdvance(QLatin1Char('0')));

    label.setCaption(QStringLiteral("1")); // shrinks back, to the layout's size at least
    QCOMPARE(label.size(), QSize(16, 32).expandedTo(label.sizeHint()));

    const QSize fixed = label.size();
    label.setAutoSize(false);
    label.setCaption(QStringLiteral("a much longer caption"));
    QCOMPARE(label.size(), fixed);
}

void LabelTest::paintsItsOwnColourBehindTheText() {
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    Label label(&window);
    label.setGeometry(0, 0, 80, 16);
    label.setColor(Qt::red);
    label.setFontColor(Qt::white);
    label.setCaption(QStringLiteral(" x "));
    window.resize(100, 30);
    const QImage shot = window.grab().toImage();
    QCOMPARE(shot.pixelColor(1, 1), QColor(Qt::red));     // the label's own colour
    QCOMPARE(shot.pixelColor(90, 20), QColor(Qt::black)); // the window around it
    bool white = false;
    for (int x = 0; x < label.width(); ++x) {
        for (int y = 0; y < label.height(); ++y) {
            white = white || shot.pixelColor(x, y).lightness() > 200;
        }
    }
    QVERIFY(white); // the text is drawn in its font colour

    // A shadow colour adds a dark copy of the text, down and to the right.
    const auto countNear = [](const QImage& image, QColor colour) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                count += qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) +
                                     qAbs(c.blue() - colour.blue()) <
                                 30
                             ? 1
                             : 0;
            }
        }
        return count;
    };
    const QColor shadow(0, 0, 160);
    QCOMPARE(countNear(shot, shadow), 0);
    label.setOutlineColor(shadow);
    QVERIFY(countNear(window.grab().toImage(), shadow) > 0);
}

void LabelTest::clicksOnReleaseInside() {
    Label label;
    label.setCaption(QStringLiteral("Сайт:example.org "));
    label.show();
    QSignalSpy clicked(&label, &Label::clicked);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(clicked.count(), 1);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(-5, 3)); // released outside
    QCOMPARE(clicked.count(), 1);
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(3, 3));
    QCOMPARE(clicked.count(), 1);
}

PYRLAX_CONTROLS_TEST_MAIN(LabelTest)
#include "label_test.moc"

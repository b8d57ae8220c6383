// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/shape.h"

#include <QPaintEvent>
#include <QTest>

// Counts the paints a shape receives.
class CountingShape : public Shape {
public:
    using Shape::Shape;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        Shape::paintEvent(event);
    }
};

class ShapeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void defaults();
    void drawsTheInscribedCircle();
    void newFillColourIsPaintedAtOnce();
    void visibilityChangeIsPaintedAtOnce();

private:
    QImage picture() const;

    QWidget* window = nullptr;
    CountingShape* shape = nullptr;
};

void ShapeTest::init() {
    window = new QWidget;
    QPalette colours = window->palette();
    colours.setColor(QPalette::Window, Qt::white);
    window->setPalette(colours);
    window->setAutoFillBackground(true);
    window->resize(100, 100);
    shape = new CountingShape(window);
    shape->setGeometry(20, 20, 49, 49);
    shape->setBrushColor(Qt::red);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void ShapeTest::cleanup() {
    delete window;
    window = nullptr;
}

QImage ShapeTest::picture() const {
    // The window's picture of the shape's box, background included.
    return window->grab(shape->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

void ShapeTest::defaults() {
    const Shape fresh;
    QCOMPARE(fresh.shape(), Shape::Circle);
    QCOMPARE(fresh.penColor(), QColor(Qt::black));
    QCOMPARE(fresh.focusPolicy(), Qt::NoFocus);
}

void ShapeTest::drawsTheInscribedCircle() {
    const QImage image = picture();
    QCOMPARE(image.size(), QSize(49, 49));
    const auto at = [&](int x, int y) { return QColor(image.pixel(x, y)); };
    // Filled inside.
    QCOMPARE(at(24, 24), QColor(Qt::red));
    QCOMPARE(at(10, 24), QColor(Qt::red));
    QCOMPARE(at(24, 38), QColor(Qt::red));
    // The window shows in the corners, outside the circle.
    for (const QPoint corner : {QPoint(0, 0), QPoint(48, 0), QPoint(0, 48), QPoint(48, 48),
                                QPoint(5, 5), QPoint(43, 43)}) {
        QCOMPARE(at(corner.x(), corner.y()), QColor(Qt::white));
    }
    // The one-pixel black outline touches the middle of each side of the box
    // (nearly black: the edge is smoothed), and the circle is no wider.
    for (const QPoint edge : {QPoint(24, 0), QPoint(24, 48), QPoint(0, 24), QPoint(48, 24)}) {
        QVERIFY2(QColor(image.pixel(edge)).value() < 80,
                 qPrintable(QStringLiteral("(%1, %2)").arg(edge.x()).arg(edge.y())));
    }
    QCOMPARE(at(24, 2), QColor(Qt::red)); // the outline is one pixel thin
    const QImage around = window->grab(shape->geometry().adjusted(-1, -1, 1, 1)).toImage();
    for (const QPoint outside : {QPoint(25, 0), QPoint(25, 50), QPoint(0, 25), QPoint(50, 25)}) {
        QCOMPARE(QColor(around.pixel(outside)), QColor(Qt::white));
    }
    // The outline takes the pen colour.
    shape->setPenColor(Qt::blue);
    const QColor outline(picture().pixel(24, 0));
    QVERIFY(outline.blue() > 128 && outline.blue() > 2 * outline.red());
}

void ShapeTest::newFillColourIsPaintedAtOnce() {
    const int before = shape->paints;
    shape->setBrushColor(QColor(0x00FFFF));
    QCOMPARE(shape->paints, before + 1);    // painted within the call
    shape->setBrushColor(QColor(0x00FFFF)); // the same colour: nothing to paint
    QCOMPARE(shape->paints, before + 1);
    QCOMPARE(shape->brushColor(), QColor(0x00FFFF));
    QCOMPARE(QColor(picture().pixel(24, 24)), QColor(0x00FFFF));
}

void ShapeTest::visibilityChangeIsPaintedAtOnce() {
    shape->hide();
    QCOMPARE(QColor(picture().pixel(24, 24)), QColor(Qt::white));
    const int before = shape->paints;
    shape->show();
    QCOMPARE(shape->paints, before + 1);
    QCOMPARE(QColor(picture().pixel(24, 24)), QColor(Qt::red));
}

QTEST_MAIN(ShapeTest)
#include "shape_test.moc"

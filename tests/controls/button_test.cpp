// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/button.h"
#include "support/controls.h"

#include <QPushButton>

// Buttons share their faces where the colours are the same; each still draws
// exactly what Qt's own push button draws in its place.
class ButtonTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsAsQtsOwnButton();
};

namespace {

QImage Picture(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void ButtonTest::drawsAsQtsOwnButton() {
    // Two windows of other colours, in turn: a face shared across them would
    // carry the first one's colours into the second.
    for (const QColor& colour : {QColor(Qt::red), QColor(Qt::blue)}) {
        QWidget window;
        QPalette colours = window.palette();
        colours.setColor(QPalette::Window, colour);
        window.setPalette(colours);
        window.setAutoFillBackground(true);
        window.resize(300, 200);
        Button first(&window);
        Button second(&window);
        Button disabled(&window);
        QPushButton qt(&window);
        QPushButton qtDisabled(&window);
        for (QPushButton* button :
             {static_cast<QPushButton*>(&first), static_cast<QPushButton*>(&second),
              static_cast<QPushButton*>(&disabled), &qt, &qtDisabled}) {
            button->setAutoDefault(false);
            button->setText(QStringLiteral("Одномерная игра"));
            button->resize(121, 41);
        }
        disabled.setEnabled(false);
        qtDisabled.setEnabled(false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage expected = Picture(&qt);
        QCOMPARE(Picture(&first), expected);
        QCOMPARE(Picture(&second), expected);
        QCOMPARE(Picture(&disabled), Picture(&qtDisabled));
        QVERIFY(Picture(&disabled) != expected);
    }
}

PYRLAX_CONTROLS_TEST_MAIN(ButtonTest)
#include "button_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/label.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/Unit4.h"
#include "forms/Unit5.h"
#include "forms/Unit6.h"
#include "support/forms.h"

#include <QPushButton>

// The windows and their controls stand where their layouts put them, with
// their captions: the windows and their opening and closing buttons as the
// table of the windows has them (forms.windowtable_test), the other controls
// in one table here.
class LayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this once before the first row, so the windows opened here are shared by both
    // tests, and a window shown for one row is still the same object in the next.
    void initTestCase();
    void cleanupTestCase();
    void windowsHaveTheirCaptionPlaceAndSize_data();
    void windowsHaveTheirCaptionPlaceAndSize();
    void controlsHaveTheirPlaceSizeAndCaption_data();
    void controlsHaveTheirPlaceSizeAndCaption();
};

void LayoutTest::initTestCase() {
    OpenWindows();
}

void LayoutTest::cleanupTestCase() {
    CloseWindows();
}

// Each row carries an index rather than a window, because the test uses the same number to look up
// the name in Forms() and the window in AllWindows(). The two must keep the same order.
void LayoutTest::windowsHaveTheirCaptionPlaceAndSize_data() {
    QTest::addColumn<int>("index");
    for (int index = 0; index < static_cast<int>(Forms().size()); ++index) {
        QTest::newRow(Forms()[static_cast<size_t>(index)].name) << index;
    }
}

// Shown, each window has the title and the outer rectangle of the table of
// the windows; the menu is the main window.
void LayoutTest::windowsHaveTheirCaptionPlaceAndSize() {
    QFETCH(int, index);
    const QString name = QLatin1String(Forms()[static_cast<size_t>(index)].name);
    // The window's name is the key prefix into the table, with ".outer" for the rectangle and
    // ".title." plus a language for the title.
    const QRect outer = TableRect(name + ".outer");
    Form* form = AllWindows().at(index);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->windowTitle(),
             WindowTable().value(name + ".title." + TableLanguages().value(0)));
    // Checked before the comparison, so that an expected rectangle of zero width and height fails
    // here and is not taken for a real place.
    QVERIFY(!outer.isNull());
    QCOMPARE(form->frameGeometry(), outer); // no frame on the offscreen platform
    // Holds in both directions: index 0 must be the main window, and a window at another index
    // must not be.
    QCOMPARE(form == Form::mainWindow(), index == 0);
}

void LayoutTest::controlsHaveTheirPlaceSizeAndCaption_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    // The window number counts from 0, as AllWindows() does, while the row's label counts from 1:
    // row(1, "Label1", ...) tests AllWindows().at(1) and is reported as "Form2 Label1".
    const auto row = [](int window, const char* name, QRect geometry, const QString& caption) {
        QTest::addRow("Form%d %s", window + 1, name) << window << name << geometry << caption;
    };
    // Game 0.
    row(1, "Label1", QRect(8, 16, 69, 20), "Клавиши");
    row(1, "Label2", QRect(80, 8, 16, 37), "1");
    row(1, "Label3", QRect(104, 8, 18, 37), "2");
    row(1, "Label4", QRect(136, 8, 18, 37), "3");
    row(1, "Label7", QRect(8, 48, 71, 20), "Время на");
    row(1, "Label8", QRect(0, 64, 89, 20), "один пожар");
    row(1, "Label9", QRect(24, 80, 29, 20), "(мс)");
    row(1, "Label10", QRect(162, 56, 83, 16), "Потушенные");
    row(1, "Label11", QRect(172, 104, 16, 32), "0");
    row(1, "Shape1", QRect(100, 48, 49, 49), QString());
    row(1, "Label5", QRect(96, 56, 59, 13), "Вы сгорели");
    row(1, "Label6", QRect(98, 72, 50, 13), "на работе");
    row(1, "Label12", QRect(176, 72, 50, 16), "пожары");
    row(1, "SpinEdit1", QRect(8, 104, 73, 30), QString());
    row(1, "Button2", QRect(168, 8, 73, 33), "Старт");
    // Game 1.
    row(2, "Image1", QRect(156, 96, 44, 59), QString());
    // Captions are compared exactly, so the padding spaces are part of the expected text.
    row(2, "Label1", QRect(16, 8, 77, 16), " Время на 1 ");
    row(2, "Label2", QRect(16, 24, 77, 16), " пожар  (мс) ");
    row(2, "Label3", QRect(110, 8, 89, 16), " Потушенные ");
    row(2, "Label4", QRect(110, 24, 89, 16), "      пожары       ");
    row(2, "Label5", QRect(110, 43, 11, 20), "0");
    row(2, "Image2", QRect(24, 96, 40, 54), QString());
    row(2, "Label6", QRect(36, 160, 143, 16), "Вы сгорели на работе");
    row(2, "TrackBar1", QRect(33, 69, 155, 31), QString());
    row(2, "Button2", QRect(24, 184, 75, 25), "Старт");
    row(2, "SpinEdit1", QRect(16, 40, 77, 22), QString());
}

void LayoutTest::controlsHaveTheirPlaceSizeAndCaption() {
    QFETCH(int, window);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    Form* form = AllWindows().at(window);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // findChild also searches nested children, so the parent is checked next; pos() is relative to
    // the parent and matches the layout's coordinates only for a direct child of the window.
    auto* control = form->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), form);
    QCOMPARE(control->pos(), geometry.topLeft());
    if (auto* label = qobject_cast<Label*>(control)) {
        // A label takes its caption's size, never less than its layout's.
        QCOMPARE(label->caption(), caption);
        // expandedTo takes the larger width and the larger height separately: with a layout size
        // of 16x32 and a hint of 18x30, the label must be 18x32.
        QCOMPARE(label->size(), label->sizeHint().expandedTo(geometry.size()));
    } else {
        QCOMPARE(control->size(), geometry.size());
    }
    // Captions are compared for labels and buttons alone; for other controls the caption column is
    // not read.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), caption);
    }
}

PYRLAX_TEST_MAIN(LayoutTest)
#include "layout_test.moc"

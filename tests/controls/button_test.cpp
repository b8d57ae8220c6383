// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/button.h"
#include "support/controls.h"

#include <QLineEdit>
#include <QPushButton>

// Buttons share their faces where the colours are the same; each still draws
// exactly what Qt's own push button draws in its place. A focused button takes
// Enter and the keypad's Enter as it takes Space, and no other button does.
class ButtonTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsAsQtsOwnButton();
    void enterPressesTheFocusedButtonAsSpaceDoes_data();
    void enterPressesTheFocusedButtonAsSpaceDoes();
    void enterPressesNoButtonUnlessFocused();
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

// The three ways the windows use a button: one that leaves the window as it
// is (the menu's), one that disables itself (Start) and one that hides its
// window (Exit, OK).
enum class Kind { Plain, DisablesItself, HidesItsWindow };

void ButtonTest::enterPressesTheFocusedButtonAsSpaceDoes_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    const struct {
        const char* name;
        Kind kind;
    } kinds[] = {{"plain", Kind::Plain},
                 {"disables itself", Kind::DisablesItself},
                 {"hides its window", Kind::HidesItsWindow}};
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Space", Qt::Key_Space, Qt::NoModifier},
                {"Enter", Qt::Key_Return, Qt::NoModifier},
                {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& kind : kinds) {
        for (const auto& key : keys) {
            QTest::addRow("%s, %s", kind.name, key.name) << kind.kind << key.key << key.modifiers;
        }
    }
}

void ButtonTest::enterPressesTheFocusedButtonAsSpaceDoes() {
    QFETCH(Kind, kind);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QWidget window;
    window.resize(300, 100);
    Button focused(&window);
    Button other(&window);
    other.move(150, 0);
    int clicks = 0;
    int otherClicks = 0;
    QObject::connect(&focused, &QPushButton::clicked, [&] {
        ++clicks;
        if (kind == Kind::DisablesItself) {
            focused.setEnabled(false);
        } else if (kind == Kind::HidesItsWindow) {
            window.hide();
        }
    });
    QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
    QVERIFY(ShowActive(&window));
    focused.setFocus(Qt::TabFocusReason);
    QWindow* handle = window.windowHandle();
    const auto qtKey = static_cast<Qt::Key>(key);

    // Down with the key, held through its repeats, clicked once on release.
    QTest::keyPress(handle, qtKey, modifiers);
    QVERIFY(focused.isDown());
    for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent repeat(type, qtKey, modifiers, QString(), true);
        QApplication::sendEvent(&focused, &repeat);
    }
    QVERIFY(focused.isDown());
    QCOMPARE(clicks, 0);
    QTest::keyRelease(handle, qtKey, modifiers);
    QCOMPARE(clicks, 1);
    QVERIFY(!focused.isDown());
    QCOMPARE(focused.isEnabled(), kind != Kind::DisablesItself);
    QCOMPARE(window.isVisible(), kind != Kind::HidesItsWindow);
    QCOMPARE(otherClicks, 0);
}

// With the focus on the window itself or on another control, Enter presses
// no button.
void ButtonTest::enterPressesNoButtonUnlessFocused() {
    QWidget window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.resize(300, 100);
    Button button(&window);
    QLineEdit edit(&window);
    edit.move(150, 0);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    QVERIFY(ShowActive(&window));
    for (QWidget* focus : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&edit)}) {
        focus->setFocus();
        QVERIFY(focus->hasFocus());
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QTest::keyClick(window.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    }
    QCOMPARE(clicks, 0);
}

PYRLAX_CONTROLS_TEST_MAIN(ButtonTest)
#include "button_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/announcer.h"
#include "controls/button.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/memo.h"
#include "controls/shape.h"
#include "controls/spinedit.h"
#include "controls/timer.h"
#include "controls/trackbar.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/Unit4.h"
#include "forms/Unit5.h"
#include "forms/Unit6.h"
#include "rules/game0.h"
#include "rules/game1.h"
#include "rules/random.h"
#include "support/forms.h"

#include <QAccessible>
#include <QLineEdit>
#include <QWindow>

namespace {

QAccessibleInterface* Interface(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString Name(QObject* object) {
    return Interface(object)->text(QAccessible::Name);
}

QString Description(QObject* object) {
    return Interface(object)->text(QAccessible::Description);
}

// The last message a game's announcer gave a screen reader, which shows it as
// a notification.
QString Announced(Announcer* announcer) {
    QAccessibleInterface* iface = Interface(announcer);
    if (iface->role() != QAccessible::Notification ||
        !announcer->isVisibleTo(announcer->window())) {
        return QStringLiteral("<not announcing>");
    }
    return iface->text(QAccessible::Name);
}

QString WholeText(QAccessibleInterface* iface) {
    QAccessibleTextInterface* text = iface->textInterface();
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
}

} // namespace

// What assistive technology learns of the windows and their controls
// through Qt's accessibility interfaces, and what the two games' pictures say
// of each fire. The offscreen platform has no accessibility bridge, so Qt
// delivers no accessibility events here (QAccessible::isActive() stays false
// and updateAccessibility() returns at once); that a changed description is
// announced is seen on the real bus, in tests/e2e/accessibility_test.sh. Here
// each tick must change the description, which is what Qt announces.
class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void windowsAreFramesNamedByTheirTitles_data();
    void windowsAreFramesNamedByTheirTitles();
    void everyControlSaysWhatItIs_data();
    void everyControlSaysWhatItIs();
    void enabledStateFollowsTheControl_data();
    void enabledStateFollowsTheControl();
    void buttonsPressThroughTheirAction();
    void labelsThatReactToClicksAreLinks();
    void labelTextIsWhereItIsDrawn();
    void spinBoxValueThroughItsInterface();
    void sliderValueThroughItsInterface();
    void lampTellsEachFireAndItsKey();
    void fireAndWaterTellWhereTheFireIs();

private:
    void openGame(Form* game, void (TForm1::*button)());
};

void AccessibilityTest::initTestCase() {
    OpenWindows(4242);
    QVERIFY(Form1 && Form6);
}

void AccessibilityTest::cleanupTestCase() {
    CloseWindows();
}

void AccessibilityTest::init() {
    ResetGames(4242);
}

void AccessibilityTest::cleanup() {
    for (Form* game : {static_cast<Form*>(Form2), static_cast<Form*>(Form3)}) {
        if (game->isVisible()) {
            QMetaObject::invokeMethod(game, "Button1Click");
        }
    }
    Form2->SpinEdit1->setText(QStringLiteral("1000"));
    Form3->SpinEdit1->setText(QStringLiteral("1000"));
}

void AccessibilityTest::openGame(Form* game, void (TForm1::*button)()) {
    QVERIFY(OpenFromMenu(button, game));
}

void AccessibilityTest::windowsAreFramesNamedByTheirTitles_data() {
    QTest::addColumn<int>("index");
    for (int index = 0; index < static_cast<int>(Forms().size()); ++index) {
        QTest::newRow(Forms()[static_cast<size_t>(index)].name) << index;
    }
}

// Each window is a frame named by its title, the table's in the source language.
void AccessibilityTest::windowsAreFramesNamedByTheirTitles() {
    QFETCH(int, index);
    const QString name = QLatin1String(Forms()[static_cast<size_t>(index)].name);
    const QString title = WindowTable().value(name + ".title." + TableLanguages().value(0));
    QVERIFY2(!title.isEmpty(), qPrintable("no title of " + name + " in the table"));
    Form* window = AllWindows().at(index);
    QAccessibleInterface* iface = Interface(window);
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(iface->text(QAccessible::Name), title);
    QCOMPARE(iface->parent()->role(), QAccessible::Application);
    QVERIFY(iface->childCount() > 0);
}

void AccessibilityTest::everyControlSaysWhatItIs_data() {
    QTest::addColumn<QWidget*>("control");
    for (Form* window : AllWindows()) {
        for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // The announcer has nothing to say until a game tells it.
            if (qobject_cast<Timer*>(control) == nullptr &&
                qobject_cast<Announcer*>(control) == nullptr) {
                QTest::addRow("%s.%s", qPrintable(window->objectName()),
                              qPrintable(control->objectName()))
                    << control;
            }
        }
    }
}

// Role, name, text, value and enabled state of each control, as its own
// properties give them.
void AccessibilityTest::everyControlSaysWhatItIs() {
    QFETCH(QWidget*, control);
    QAccessibleInterface* iface = Interface(control);
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->object(), control);
    QCOMPARE(iface->parent()->object(), control->window());
    QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), "no name");
    QCOMPARE(iface->state().disabled, !control->isEnabled());

    if (auto* button = qobject_cast<Button*>(control)) {
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), button->text());
        QVERIFY(iface->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    } else if (auto* label = qobject_cast<Label*>(control)) {
        if (label->clickable()) {
            // A link is read by its name, which says that it is one.
            QCOMPARE(iface->role(), QAccessible::Link);
            QVERIFY2(iface->text(QAccessible::Name).endsWith(QStringLiteral(", ссылка")),
                     qPrintable(iface->text(QAccessible::Name)));
            QCOMPARE(WholeText(iface), QStringLiteral("<no text interface>"));
        } else {
            QCOMPARE(iface->role(), QAccessible::StaticText);
            QCOMPARE(iface->text(QAccessible::Name), label->caption());
            QCOMPARE(WholeText(iface), label->caption());
        }
        QVERIFY(iface->state().readOnly);
    } else if (auto* spin = qobject_cast<SpinEdit*>(control)) {
        QCOMPARE(iface->role(), QAccessible::SpinBox);
        QAccessibleValueInterface* value = iface->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), spin->value());
        QCOMPARE(value->minimumValue().toInt(), 100);
        QCOMPARE(value->maximumValue().toInt(), 5000);
        QCOMPARE(value->minimumStepSize().toInt(), 50);
        QCOMPARE(WholeText(iface), spin->lineEdit()->text());
    } else if (auto* slider = qobject_cast<TrackBar*>(control)) {
        QCOMPARE(iface->role(), QAccessible::Slider);
        QAccessibleValueInterface* value = iface->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), slider->position());
        QCOMPARE(value->minimumValue().toInt(), 1);
        QCOMPARE(value->maximumValue().toInt(), 4);
        QCOMPARE(value->minimumStepSize().toInt(), 1);
    } else if (auto* memo = qobject_cast<Memo*>(control)) {
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(WholeText(iface), memo->toPlainText());
        QVERIFY(WholeText(iface).startsWith(memo->lines().first()));
        QVERIFY(iface->state().readOnly);
        QVERIFY(iface->state().multiLine);
    } else if (auto* image = qobject_cast<Image*>(control)) {
        QCOMPARE(iface->role(), QAccessible::Graphic);
        QVERIFY(iface->imageInterface());
        QCOMPARE(iface->imageInterface()->imageSize(), image->image().size());
    } else if (qobject_cast<Shape*>(control)) {
        QCOMPARE(iface->role(), QAccessible::Graphic);
    } else {
        QFAIL("a control of a kind this test does not know");
    }
}

void AccessibilityTest::enabledStateFollowsTheControl_data() {
    QTest::addColumn<QWidget*>("control");
    QTest::newRow("button") << static_cast<QWidget*>(Form2->Button2);
    QTest::newRow("spin box") << static_cast<QWidget*>(Form2->SpinEdit1);
    QTest::newRow("slider") << static_cast<QWidget*>(Form3->TrackBar1);
    QTest::newRow("label") << static_cast<QWidget*>(Form2->Label11);
}

void AccessibilityTest::enabledStateFollowsTheControl() {
    QFETCH(QWidget*, control);
    const bool was = control->isEnabled();
    for (const bool enabled : {false, true, false, true}) {
        control->setEnabled(enabled);
        QCOMPARE(Interface(control)->state().disabled, !enabled);
        // Nothing offers to act on a disabled control.
        QCOMPARE(Interface(control)->actionInterface()->actionNames().isEmpty(),
                 !enabled || control->focusPolicy() == Qt::NoFocus);
    }
    control->setEnabled(was);
}

void AccessibilityTest::buttonsPressThroughTheirAction() {
    // The menu's "Нульмерная игра" pressed as a screen reader presses it.
    QVERIFY(ShowActive(Form1));
    QAccessibleInterface* button = Interface(Form1->Button1);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Нульмерная игра"));
    // Qt presses the button down and clicks it a moment later, as a player would.
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(Form1->Button1->isDown());
    QTRY_VERIFY(Form2->isVisible());
    QVERIFY(!Form1->isVisible());

    // A disabled button cannot be pressed that way either.
    Form2->Button2->setEnabled(false);
    QVERIFY(!Interface(Form2->Button2)
                 ->actionInterface()
                 ->actionNames()
                 .contains(QAccessibleActionInterface::pressAction()));
    Interface(Form2->Button2)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!Form2->Button2->isDown());
    Form2->Button2->setEnabled(true);
}

void AccessibilityTest::labelsThatReactToClicksAreLinks() {
    QWidget window;
    Label label(&window);
    label.setCaption(QStringLiteral("Сайт"));
    QAccessibleInterface* iface = Interface(&label);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QVERIFY(!iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));

    int clicks = 0;
    connect(&label, &Label::clicked, this, [&clicks] { ++clicks; });
    QCOMPARE(iface->role(), QAccessible::Link);
    QVERIFY(iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks, 1);

    label.setEnabled(false);
    QVERIFY(!iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks, 1);

    // The about window's links are such labels.
    QCOMPARE(Interface(Form4->Label5)->role(), QAccessible::Link);
    QCOMPARE(Interface(Form4->Label1)->role(), QAccessible::StaticText);
}

void AccessibilityTest::labelTextIsWhereItIsDrawn() {
    QWidget window;
    window.resize(200, 100);
    Label label(&window);
    label.move(20, 10);
    label.setAutoSize(false);
    label.resize(120, 60);
    label.setCaption(QStringLiteral("на\nработе"));
    QAccessibleTextInterface* text = Interface(&label)->textInterface();
    QCOMPARE(text->characterCount(), 9);
    QCOMPARE(text->text(3, 9), QStringLiteral("работе"));
    QCOMPARE(text->text(-5, 100), label.caption());
    QCOMPARE(text->selectionCount(), 0);
    const QRect labelOnScreen(label.mapToGlobal(QPoint(0, 0)), label.size());
    QRect previous;
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect character = text->characterRect(offset);
        QVERIFY(labelOnScreen.contains(character));
        if (offset == 3) {
            // The second line starts below the first, at the left again.
            QVERIFY(character.top() > previous.top());
            QCOMPARE(character.left(), labelOnScreen.left());
        } else if (offset != 2) {
            QVERIFY(offset == 0 || character.left() > previous.left());
            QCOMPARE(text->offsetAtPoint(character.center()), offset);
        }
        previous = character;
    }
    QVERIFY(text->characterRect(9).isNull());
    QCOMPARE(text->offsetAtPoint(labelOnScreen.bottomRight() + QPoint(5, 5)), -1);

    // Centred, a line starts as far from the left as it ends from the right.
    label.setCaption(QStringLiteral("12"));
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QCOMPARE(Name(&label), QStringLiteral("12"));
    const QRect first = text->characterRect(0);
    const QRect last = text->characterRect(1);
    QVERIFY(qAbs((first.left() - labelOnScreen.left()) - (labelOnScreen.right() - last.right())) <=
            1);
}

void AccessibilityTest::spinBoxValueThroughItsInterface() {
    SpinEdit* box = Form2->SpinEdit1;
    QAccessibleValueInterface* value = Interface(box)->valueInterface();
    // Set as a screen reader sets it: clamped and written as text.
    value->setCurrentValue(9000);
    QCOMPARE(box->text(), QStringLiteral("5000"));
    value->setCurrentValue(3000);
    QCOMPARE(box->text(), QStringLiteral("3000"));
    QCOMPARE(WholeText(Interface(box)), QStringLiteral("3000"));
    // Text that is no number reads as the minimum, as the game reads it.
    box->setText(QStringLiteral("abc"));
    QCOMPARE(value->currentValue().toInt(), 100);
    QCOMPARE(Interface(box)->text(QAccessible::Value), QStringLiteral("abc"));
}

void AccessibilityTest::sliderValueThroughItsInterface() {
    TrackBar slider;
    slider.setRange(1, 4);
    int changes = 0;
    connect(&slider, &TrackBar::changed, this, [&changes] { ++changes; });
    // Set as assistive technology sets it: reported like a move the program makes.
    Interface(&slider)->valueInterface()->setCurrentValue(3);
    QCOMPARE(slider.position(), 3);
    QCOMPARE(changes, 1);
    Interface(&slider)->valueInterface()->setCurrentValue(3);
    QCOMPARE(changes, 1);
    Interface(&slider)->valueInterface()->setCurrentValue(9);
    QCOMPARE(slider.position(), 4);
    slider.setPosition(2);
    QCOMPARE(Interface(&slider)->valueInterface()->currentValue().toInt(), 2);
    QCOMPARE(Interface(&slider)->text(QAccessible::Value), QStringLiteral("2"));
}

// A player who cannot tell the lamp's colours apart plays by what the lamp
// says of itself: at each tick its description changes to the new fire's
// colour and the key that puts it out.
void AccessibilityTest::lampTellsEachFireAndItsKey() {
    Shape* lamp = Form2->Shape1;
    QCOMPARE(Name(lamp), QStringLiteral("Лампа"));
    QCOMPARE(Description(lamp), QStringLiteral("не горит")); // black at start

    openGame(Form2, &TForm1::Button1Click);
    QTest::mouseClick(Form2->Button2, Qt::LeftButton); // "Старт"
    QVERIFY(Form2->Timer1->isRunning());
    QCOMPARE(Description(lamp), QStringLiteral("не горит"));
    // Said at once, a whole period before the first fire.
    QTRY_COMPARE(Announced(Form2->Announcer1), QStringLiteral("Игра началась"));

    // The key first, so that it is heard before the next tick.
    const QStringList said = {"клавиша 1, красный", "клавиша 2, зелёный", "клавиша 3, голубой"};
    QSet<QString> heard;
    QString previous = Description(lamp);
    for (int fire = 1; fire <= 12; ++fire) {
        Q_EMIT Form2->Timer1->timeout();
        const QString description = Description(lamp);
        const auto kind = static_cast<std::int32_t>(said.indexOf(description) + 1);
        QVERIFY2(kind > 0, qPrintable(description));
        QVERIFY(description != previous);
        // It says what is shown.
        QCOMPARE(lamp->brushColor(), QColor::fromRgb(game0::KindColour(kind)));
        QVERIFY(lamp->isVisibleTo(Form2));
        QVERIFY(!Interface(lamp)->state().invisible);
        QCOMPARE(Name(Form2->Label11), QString::number(fire));
        QTRY_COMPARE(Announced(Form2->Announcer1), description);
        heard.insert(description);
        previous = description;
        // The key the lamp names puts the fire out: the game goes on.
        QTest::keyClick(Form2->windowHandle(), static_cast<char>('0' + kind));
        QVERIFY(game0::state.FireOut);
    }
    QCOMPARE(heard.size(), 3);

    // A fire left burning: the next tick ends the game and the lamp goes out.
    Q_EMIT Form2->Timer1->timeout();
    QTRY_COMPARE(Announced(Form2->Announcer1), Description(lamp));
    Q_EMIT Form2->Timer1->timeout();
    QVERIFY(!Form2->Timer1->isRunning());
    QVERIFY(Form2->Label5->isVisibleTo(Form2));
    // The count the screen shows, the fire that burnt included, in words
    // that do not call it fires put out.
    QCOMPARE(Form2->Label11->caption(), QStringLiteral("13"));
    QTRY_COMPARE(Announced(Form2->Announcer1), QStringLiteral("Вы сгорели на работе. Пожаров: 13"));
    QCOMPARE(Description(lamp), QStringLiteral("не горит"));
    QVERIFY(Interface(lamp)->state().invisible);

    // Leaving and coming back says nothing old: the loss still shows, but it
    // is not news.
    QMetaObject::invokeMethod(Form2, "Button1Click");
    openGame(Form2, &TForm1::Button1Click);
    QVERIFY(Form2->Label5->isVisibleTo(Form2));
    QTest::qWait(20);
    QCOMPARE(Announced(Form2->Announcer1), QStringLiteral("<not announcing>"));

    // Exit and Start again: still out until the first tick.
    QTest::mouseClick(Form2->Button2, Qt::LeftButton);
    QCOMPARE(Description(lamp), QStringLiteral("не горит"));
    Q_EMIT Form2->Timer1->timeout();
    QVERIFY(said.contains(Description(lamp)));
}

// The fire picture says at which of the four slots it burns, and the water
// where it was put out; the apparatus's value is its slot.
void AccessibilityTest::fireAndWaterTellWhereTheFireIs() {
    Image* fire = Form3->Image1;
    Image* water = Form3->Image2;
    QCOMPARE(Name(fire), QStringLiteral("Пожар"));
    QCOMPARE(Name(water), QStringLiteral("Вода"));
    QCOMPARE(Name(Form3->TrackBar1), QStringLiteral("Пожарный аппарат"));

    openGame(Form3, &TForm1::Button2Click);
    QTest::mouseClick(Form3->Button2, Qt::LeftButton); // "Старт"
    QCOMPARE(Description(fire), QStringLiteral("нет"));
    QCOMPARE(Description(water), QStringLiteral("нет"));
    QTRY_COMPARE(Announced(Form3->Announcer1), QStringLiteral("Игра началась"));

    QAccessibleValueInterface* slider = Interface(Form3->TrackBar1)->valueInterface();
    QSet<int> places;
    for (int round = 1; round <= 10; ++round) {
        Form3->Timer1Timer();
        const QString description = Description(fire);
        QVERIFY2(description.startsWith(QStringLiteral("позиция ")), qPrintable(description));
        const int slot = description.back().digitValue();
        QCOMPARE(fire->x(), game1::FireSlotLeft(slot));
        QVERIFY(fire->isVisibleTo(Form3));
        QCOMPARE(Description(water), QStringLiteral("нет"));
        QTRY_COMPARE(Announced(Form3->Announcer1), QStringLiteral("Пожар: ") + description);
        places.insert(slot);

        // Drive the apparatus there as assistive technology sets a value.
        slider->setCurrentValue(slot);
        QCOMPARE(Form3->Label5->caption(), QString::number(round));
        QCOMPARE(Description(fire), QStringLiteral("нет"));
        QCOMPARE(Description(water), QStringLiteral("позиция %1").arg(slot));
        QCOMPARE(water->x(), game1::FireSlotLeft(slot));
        // The water, where it falls, and the count the screen shows.
        QTRY_COMPARE(Announced(Form3->Announcer1),
                     QStringLiteral("Вода: позиция %1. Потушено: %2").arg(slot).arg(round));
    }
    QCOMPARE(places.size(), 4);

    // A fire left burning ends the game; the picture still says where.
    Form3->Timer1Timer();
    const QString burning = Description(fire);
    QTRY_COMPARE(Announced(Form3->Announcer1), QStringLiteral("Пожар: ") + burning);
    Form3->Timer1Timer();
    QVERIFY(Form3->Label6->isVisibleTo(Form3));
    QVERIFY(!Interface(Form3->Label6)->state().invisible);
    QCOMPARE(Description(fire), burning);
    QTRY_COMPARE(Announced(Form3->Announcer1),
                 QStringLiteral("Вы сгорели на работе. Потушено: 10"));
}

PYRLAX_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

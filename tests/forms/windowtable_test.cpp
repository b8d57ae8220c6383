// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/forms.h"

// The table of the windows that the build writes from Forms() and the
// layouts, and that every other test layer reads, against the program itself:
// in every language, each window's name, class, title and stored outer
// rectangle, and its opening and closing buttons' rectangles, click points
// and captions, and the opener's place in the menu's tab order, are the built
// windows' own.
class WindowTableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void theTableListsTheWindowsOfForms();
    void theTableHoldsEveryWindowsFacts_data();
    void theTableHoldsEveryWindowsFacts();
};

void WindowTableTest::cleanup() {
    CloseWindows();
}

void WindowTableTest::theTableListsTheWindowsOfForms() {
    QStringList names;
    for (const WindowFacts& window : Forms()) {
        names << QLatin1String(window.name);
    }
    QCOMPARE(TableWindows(), names);
    QVERIFY(TableLanguages().contains(QStringLiteral("ru")));
    QCOMPARE(TableLanguages().value(0), QStringLiteral("ru"));
}

void WindowTableTest::theTableHoldsEveryWindowsFacts_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("index");
    for (const QString& language : TableLanguages()) {
        for (int index = 0; index < static_cast<int>(Forms().size()); ++index) {
            QTest::addRow("%s %s", qPrintable(language), Forms()[static_cast<size_t>(index)].name)
                << language << index;
        }
    }
}

void WindowTableTest::theTableHoldsEveryWindowsFacts() {
    QFETCH(QString, language);
    QFETCH(int, index);
    QTranslator translator;
    QVERIFY2(TranslateInto(translator, language), qPrintable("no translation into " + language));
    OpenWindows();
    const WindowFacts& facts = Forms()[static_cast<size_t>(index)];
    const QString name = QLatin1String(facts.name);
    Form* window = facts.form->get();

    QCOMPARE(WindowTable().value(name + ".class"),
             QLatin1String(window->metaObject()->className()));
    QCOMPARE(WindowTable().value(name + ".title." + language), window->windowTitle());
    QCOMPARE(TableRect(name + ".outer"), QRect(window->screenPosition(), window->outerSize()));

    // role | the button | whether the window has one
    const struct {
        QString role;
        QPushButton* button;
        bool expected;
    } buttons[] = {
        {QStringLiteral("opener"), index == 0 ? nullptr : OpeningButton(facts), index != 0},
        {QStringLiteral("closer"), ClosingButton(facts), true},
    };
    for (const auto& [role, button, expected] : buttons) {
        const QString key = name + "." + role;
        if (!expected) {
            QVERIFY2(!WindowTable().contains(key), qPrintable(key + " in the table"));
            continue;
        }
        QVERIFY2(button != nullptr, qPrintable(key + ": no such button"));
        QCOMPARE(WindowTable().value(key), button->objectName());
        QCOMPARE(TableRect(key + ".rect"), button->geometry());
        // A click at the centre lands on the button itself.
        QCOMPARE(button->window()->childAt(TablePoint(key + ".centre")), button);
        QCOMPARE(WindowTable().value(key + ".text." + language), button->text());
    }

    // From the menu's first tab stop, the opener's Tab presses reach it.
    if (index != 0) {
        Form* menu = Forms().front().form->get();
        QVERIFY(ShowActive(menu));
        menu->firstTabStop()->setFocus();
        bool counted = false;
        const int tabs = WindowTable().value(name + ".opener.tab").toInt(&counted);
        QVERIFY2(counted, qPrintable("no " + name + ".opener.tab in the table"));
        for (int tab = 0; tab < tabs; ++tab) {
            QTest::keyClick(menu->windowHandle(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), OpeningButton(facts));
    }
}

PYRLAX_TEST_MAIN(WindowTableTest)
#include "windowtable_test.moc"

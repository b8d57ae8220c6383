// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"
#include "support/forms.h"

#include <QContextMenuEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QTranslator>

// Qt's own texts follow the game's language: the context menu of game 0's
// time box reads as Qt's translation into the window's language has it, in
// every language of the program that Qt translates, the source language too.
class ContextMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void timeBoxMenuSpeaksTheGamesLanguage_data();
    void timeBoxMenuSpeaksTheGamesLanguage();
};

namespace {

// The texts of the context menu that a right click on `widget` opens, each
// without the shortcut that follows it.
QStringList ContextMenuTexts(QWidget* widget) {
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions()) {
                if (!action->isSeparator()) {
                    texts << action->text().section(QLatin1Char('\t'), 0, 0);
                }
            }
            menu->close();
        }
    });
    const QPoint inside = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &event);
    return texts;
}

} // namespace

void ContextMenuTest::cleanup() {
    CloseWindows();
    SetLanguage(QLatin1String(SourceLanguage));
}

void ContextMenuTest::timeBoxMenuSpeaksTheGamesLanguage_data() {
    QTest::addColumn<QString>("language");
    for (const QString& language : ProgramLanguages()) {
        QTest::newRow(qPrintable(language)) << language;
    }
}

void ContextMenuTest::timeBoxMenuSpeaksTheGamesLanguage() {
    QFETCH(QString, language);
    // Qt's translation as this build has it: carried in the resources, or
    // in Qt's own folder.
    QTranslator qt;
    const QString file = QStringLiteral("qtbase_") + language;
    if (!qt.load(file, QStringLiteral(":/translations")) &&
        !qt.load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QSKIP("Qt's translation into this language is not installed (qt6-translations-l10n)");
    }
    const char* const words[][2] = {
        {"QLineEdit", "&Undo"}, {"QLineEdit", "&Paste"}, {"QAbstractSpinBox", "&Step up"}};
    QStringList expected;
    for (const auto& word : words) {
        const QString translated = qt.translate(word[0], word[1]);
        expected << (translated.isEmpty() ? QString::fromLatin1(word[1]) : translated);
    }
    SetLanguage(language);
    OpenWindows();
    QVERIFY(ShowActive(Form2));
    const QStringList texts = ContextMenuTexts(Form2->SpinEdit1);
    QVERIFY2(!texts.isEmpty(), "no context menu opened");
    for (const QString& word : expected) {
        QVERIFY2(texts.contains(word),
                 qPrintable(QStringLiteral("\"%1\" not in the menu: %2")
                                .arg(word, texts.join(QStringLiteral(", ")))));
    }
}

PYRLAX_TEST_MAIN(ContextMenuTest)
#include "contextmenu_test.moc"

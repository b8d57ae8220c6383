// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"
#include "support/forms.h"

#include <QContextMenuEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QTranslator>

#include <cstdio>

// Qt's own texts follow the game's language: the context menu of game 0's
// time box reads as Qt's translation into the window's language has it, in
// every language of the program that Qt translates, the source language too.
// Without Qt's translations (qt6-translations-l10n) it ends with status 77.
class ContextMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void timeBoxMenuSpeaksTheGamesLanguage_data();
    void timeBoxMenuSpeaksTheGamesLanguage();
};

namespace {

// Qt's translation into `language` as this build has it: carried in the
// resources, or in Qt's own folder.
bool LoadQtTranslation(QTranslator& qt, const QString& language) {
    RegisterResources();
    const QString file = QStringLiteral("qtbase_") + language;
    return qt.load(file, QStringLiteral(":/translations")) ||
           qt.load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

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
    QTranslator qt;
    if (!LoadQtTranslation(qt, language)) {
        QSKIP("Qt has no translation into this language");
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

int main(int argc, char** argv) {
    Application app(argc, argv);
    QTranslator qt;
    if (!LoadQtTranslation(qt, QLatin1String(SourceLanguage))) {
        std::puts("SKIP: no translations of Qt's own (qt6-translations-l10n)");
        return 77;
    }
    ContextMenuTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "contextmenu_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The program's choice of language in the environment ctest gives it: run as
// "language_test LANGUAGE" with the language that must be chosen. The choice
// is read as the program reads it, through Qt's system locale, and checked on
// a text of the menu, which must read as that language's translation has it
// (the source language: its own text).
#include "app/language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: language_test LANGUAGE\n");
        return 2;
    }
    QCoreApplication application(argc, argv);
    const QString language = QString::fromLocal8Bit(argv[1]);
    const QString source = QStringLiteral("Выход");
    QString expected = source;
    if (language != QLatin1String(SourceLanguage)) {
        QTranslator translation;
        if (!ProgramLanguages().contains(language) ||
            !translation.load(QStringLiteral(":/translations/pyrlax_") + language)) {
            std::fprintf(stderr, "FAIL: the program has no translation into %s\n", argv[1]);
            return 1;
        }
        expected = translation.translate("TForm1", "Выход");
    }
    InstallTranslation();
    const QString exit = QCoreApplication::translate("TForm1", "Выход");
    if (exit != expected || expected.isEmpty()) {
        std::fprintf(stderr, "FAIL: languages %s give \"%s\", not \"%s\"\n",
                     qPrintable(QLocale::system().uiLanguages().join(QLatin1Char(':'))),
                     qPrintable(exit), qPrintable(expected));
        return 1;
    }
    return 0;
}

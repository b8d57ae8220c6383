// SPDX-License-Identifier: GPL-3.0-or-later
// The program's choice of language in the environment ctest gives it: run as
// "language_test en" where English must be chosen, "language_test ru" where
// the program's own Russian must stay. The choice is read as the program reads
// it, through Qt's system locale, and checked on a text of the menu.
#include "app/language.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool english = argc == 2 && std::strcmp(argv[1], "en") == 0;
    if (argc != 2 || (!english && std::strcmp(argv[1], "ru") != 0)) {
        std::fprintf(stderr, "usage: language_test en|ru\n");
        return 2;
    }
    QCoreApplication application(argc, argv);
    InstallTranslation();
    const QString exit = QCoreApplication::translate("TForm1", "Выход");
    const QString expected = english ? QStringLiteral("Exit") : QStringLiteral("Выход");
    if (exit != expected) {
        std::fprintf(stderr, "FAIL: languages %s give \"%s\", not \"%s\"\n",
                     qPrintable(QLocale::system().uiLanguages().join(QLatin1Char(':'))),
                     qPrintable(exit), qPrintable(expected));
        return 1;
    }
    return 0;
}

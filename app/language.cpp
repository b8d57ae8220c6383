// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"

#include "app/startup.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

bool PrefersEnglish(const QStringList& languages) {
    for (const QString& name : languages) {
        switch (QLocale(name).language()) {
        case QLocale::English:
            return true;
        case QLocale::Russian:
            return false;
        default:
            break;
        }
    }
    return false;
}

void SetEnglish(bool english) {
    static QTranslator translation;
    if (!english) {
        QCoreApplication::removeTranslator(&translation);
        return;
    }
    RegisterResources();
    if (translation.isEmpty() && !translation.load(QStringLiteral(":/translations/pyrlax_en.qm"))) {
        return;
    }
    QCoreApplication::installTranslator(&translation);
}

void InstallTranslation() {
    if (PrefersEnglish(QLocale::system().uiLanguages())) {
        SetEnglish(true);
    }
}

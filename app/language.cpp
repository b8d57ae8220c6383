// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"

#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QString TranslationFolder = QStringLiteral(":/translations");

} // namespace

QStringList ProgramLanguages() {
    RegisterResources();
    QStringList languages{QLatin1String(SourceLanguage)};
    const QString prefix = QStringLiteral("pyrlax_");
    const QString suffix = QStringLiteral(".qm");
    // Matched by hand: a name filter is a regular expression, whose first
    // match costs the web page's start-up some milliseconds.
    for (const QString& file : QDir(TranslationFolder).entryList(QDir::Files)) {
        if (file.size() > prefix.size() + suffix.size() && file.startsWith(prefix) &&
            file.endsWith(suffix)) {
            languages << file.mid(prefix.size(), file.size() - prefix.size() - suffix.size());
        }
    }
    return languages;
}

QString ChooseLanguage(const QStringList& wanted, const QStringList& available) {
    for (const QString& name : wanted) {
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::C || language == QLocale::AnyLanguage) {
            continue;
        }
        for (const QString& candidate : available) {
            if (QLocale(candidate).language() == language) {
                return candidate;
            }
        }
    }
    return QLatin1String(SourceLanguage);
}

void SetLanguage(const QString& language) {
    static QTranslator program;
    static QTranslator qt;
    QCoreApplication::removeTranslator(&program);
    QCoreApplication::removeTranslator(&qt);
    RegisterResources();
    const QString qtFile = QStringLiteral("qtbase_") + language;
    if (qt.load(qtFile, TranslationFolder) ||
        qt.load(qtFile, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qt);
    }
    if (language != QLatin1String(SourceLanguage) &&
        program.load(QStringLiteral("pyrlax_") + language, TranslationFolder)) {
        QCoreApplication::installTranslator(&program);
    }
}

void InstallTranslation() {
    SetLanguage(ChooseLanguage(QLocale::system().uiLanguages(), ProgramLanguages()));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The language of the windows' own texts, the source of every translation
// (PYRLAX_SOURCE_LANGUAGE in cmake/Translations.cmake).
inline constexpr char SourceLanguage[] = PYRLAX_SOURCE_LANGUAGE;

// The languages the windows speak: the source and each translation in the
// resources (:/translations/pyrlax_<language>.qm), by the name of its file.
QStringList ProgramLanguages();

// The first of `wanted` (the most wanted first, as QLocale::uiLanguages()
// gives them) that `available` holds, matched by language alone, so that
// "en_US" and "en-GB" find "en". With none of them, such as the C and POSIX
// locales' "C", the source language.
QString ChooseLanguage(const QStringList& wanted, const QStringList& available);

// Puts the windows' translation into `language` in place, or takes it away
// for the source language, together with Qt's own texts in that language
// (qtbase_<language>.qm from the resources, else from Qt's translations
// folder): the windows built afterwards speak it.
void SetLanguage(const QString& language);

// SetLanguage() with the first of the user's languages that the windows
// speak (QLocale::system().uiLanguages(), which follows LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG on Linux). Call it once the application object exists
// and before the first window is built: a window takes its texts when it is
// built.
void InstallTranslation();

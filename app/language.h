// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// Whether a list of languages, the most wanted first, as
// QLocale::uiLanguages() gives it, names English before Russian. A list with
// neither, such as the C and POSIX locales' "C", keeps the program's own
// Russian.
bool PrefersEnglish(const QStringList& languages);

// Puts the English translation of the windows' texts in place, or takes it
// away: the windows built afterwards speak English or their own Russian.
void SetEnglish(bool english);

// SetEnglish() as the user's languages ask (QLocale::system().uiLanguages(),
// which follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG on Linux). Call it once
// the application object exists and before the first window is built: a
// window takes its texts when it is built.
void InstallTranslation();

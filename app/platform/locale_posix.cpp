// SPDX-License-Identifier: GPL-3.0-or-later
// The C library's character type made UTF-8; CMake builds this file or
// app/platform/locale_windows.cpp.
#include "app/platform.h"

#include <QByteArray>
#include <QtGlobal>

#include <clocale>
#include <langinfo.h>

namespace {

bool CharactersAreUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return qstricmp(codeset, "UTF-8") == 0 || qstricmp(codeset, "utf8") == 0;
}

} // namespace

void UseUtf8Characters() {
    if (CharactersAreUtf8()) {
        return;
    }
    // The same language in UTF-8 first ("ru_RU.KOI8-R" becomes "ru_RU.UTF-8"),
    // then the C library's own UTF-8 locale, which every current system has.
    QByteArray language = std::setlocale(LC_CTYPE, nullptr);
    const qsizetype end =
        language.indexOf('.') >= 0 ? language.indexOf('.') : language.indexOf('@');
    if (end >= 0) {
        language.truncate(end);
    }
    for (const QByteArray& name :
         {language + ".UTF-8", QByteArray("C.UTF-8"), QByteArray("C.utf8")}) {
        if (std::setlocale(LC_CTYPE, name.constData()) != nullptr && CharactersAreUtf8()) {
            return;
        }
    }
}

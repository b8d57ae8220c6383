// SPDX-License-Identifier: GPL-3.0-or-later
// A browser has no fonts for Qt to find: the faces the layouts draw with come
// in the program's resources (the :/fonts/web folder, which CMake cuts down to
// the letters the windows can show); CMake builds this file or
// app/platform/fonts_desktop.cpp.
#include "app/platform.h"

#include <QDirIterator>
#include <QFontDatabase>

// A second registration is no registration. (Outside any namespace: the macro
// declares the resource's own function.)
static void RegisterFonts() {
    Q_INIT_RESOURCE(webfonts);
}

void AddEmbeddedFonts() {
    RegisterFonts();
    QDirIterator faces(QStringLiteral(":/fonts/web"), QDir::Files);
    while (faces.hasNext()) {
        QFontDatabase::addApplicationFont(faces.next());
    }
}

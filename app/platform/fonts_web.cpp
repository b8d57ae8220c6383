// SPDX-License-Identifier: GPL-3.0-or-later
// A browser has no fonts for Qt to find: the faces the layouts draw with come
// in the program's resources (the :/fonts/web folder, which CMake cuts down to
// the letters of every language the program speaks, under a family name of
// their own); CMake builds this file or app/platform/fonts_desktop.cpp.
#include "app/platform.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

// A second registration is no registration. (Outside any namespace: the macro
// declares the resource's own function.)
static void RegisterFonts() {
    Q_INIT_RESOURCE(webfonts);
}

namespace {

// The face the menu draws with; cmake/WebFonts.cmake names each face's file
// by its style.
const QString RegularFace = QStringLiteral("PyrlaxSans-Regular.ttf");

// Adds the face of `path` to Qt's font database; returns its family, or an
// empty one where it is no face.
QString AddFace(const QString& path) {
    return QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path)).value(0);
}

} // namespace

bool AddEmbeddedFonts() {
    RegisterFonts();
    QString family;
    QStringList others;
    QDirIterator faces(QStringLiteral(":/fonts/web"), QDir::Files);
    while (faces.hasNext()) {
        const QString face = faces.next();
        if (faces.fileName() == RegularFace) {
            family = AddFace(face);
        } else {
            others << face;
        }
    }
    if (family.isEmpty()) {
        return false;
    }
    // The menu draws with the regular face alone.
    AfterFirstPaint([others] {
        for (const QString& face : others) {
            AddFace(face);
        }
    });
    // The carried face is the first stand-in wherever the layouts name a face
    // the page lacks.
    for (const QString& missing : QFont::substitutions()) {
        QStringList standIns = QFont::substitutes(missing);
        standIns.removeAll(family);
        standIns.prepend(family);
        QFont::removeSubstitutions(missing);
        QFont::insertSubstitutions(missing, standIns);
    }
    // The application's font is what Qt's web platform draws the window
    // captions with, and its own default face has no Cyrillic.
    QFont font = QGuiApplication::font();
    font.setFamilies({family});
    QGuiApplication::setFont(font);
    return true;
}

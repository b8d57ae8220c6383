// SPDX-License-Identifier: GPL-3.0-or-later
// The bare window's face on the web: a page has no fonts, and Qt's web
// platform is built without its own, so the label's face comes in the
// program, as the game's faces do (bench/web/CMakeLists.txt). Registered as
// the application starts, once its platform is there.
#include <QCoreApplication>
#include <QFontDatabase>
#include <QString>

static void AddFace() {
    QFontDatabase::addApplicationFont(QStringLiteral(":/bare/face.ttf"));
}
Q_COREAPP_STARTUP_FUNCTION(AddFace)

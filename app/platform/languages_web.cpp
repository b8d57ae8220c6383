// SPDX-License-Identifier: GPL-3.0-or-later
// The program's language follows the user's languages, in their order, by
// the rule of app/language.cpp; in a page they are the browser's
// (navigator.languages), of which emscripten's run-time passes on only the
// first. All of them go into LANGUAGE, where Qt reads the user's languages,
// as the application object is made and before the translation is chosen.
// Web-only, built into the program itself, as app/platform/access_web.cpp is.
#include <QByteArrayList>
#include <QCoreApplication>

#include <emscripten/val.h>

#include <string>

namespace {

void PassTheBrowsersLanguages() {
    const emscripten::val languages = emscripten::val::global("navigator")["languages"];
    if (languages.isUndefined()) {
        return;
    }
    QByteArrayList names;
    const int count = languages["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        names.append(QByteArray::fromStdString(languages[i].as<std::string>()).replace('-', '_'));
    }
    if (!names.isEmpty()) {
        qputenv("LANGUAGE", names.join(':'));
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(PassTheBrowsersLanguages)

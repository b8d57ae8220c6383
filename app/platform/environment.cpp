// SPDX-License-Identifier: GPL-3.0-or-later
// What the program sets or unsets in its environment for Qt, and how it gives
// it back. The first value of each name it changes is kept in the
// environment itself, under a marked name, and the names in one list, so
// that they survive a start again: the programs that open links then inherit
// what the user gave.
#include "app/platform.h"
#include "app/platform/internal.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QtGlobal>

namespace {

constexpr char Mark[] = "PYRLAX_STARTED_WITH_";
// The names changed, separated by spaces: no scan of the whole environment.
constexpr char Changed[] = "PYRLAX_CHANGED_FOR_QT";

QByteArray Marked(const char* name) {
    return QByteArray(Mark) + name;
}

void KeepFirstValue(const char* name) {
    const QByteArray marked = Marked(name);
    if (qEnvironmentVariableIsSet(marked.constData())) {
        return;
    }
    qputenv(marked.constData(),
            qEnvironmentVariableIsSet(name) ? "set:" + qgetenv(name) : QByteArrayLiteral("unset"));
    const QByteArray changed = qgetenv(Changed);
    qputenv(Changed, changed.isEmpty() ? QByteArray(name) : changed + ' ' + name);
}

} // namespace

void platform::SetForQt(const char* name, const QByteArray& value) {
    KeepFirstValue(name);
    qputenv(name, value);
}

void platform::UnsetForQt(const char* name) {
    KeepFirstValue(name);
    qunsetenv(name);
}

bool platform::ChangedForQt(const char* name) {
    return qEnvironmentVariableIsSet(Marked(name).constData());
}

void GiveEnvironmentBack() {
    for (const QByteArray& name : qgetenv(Changed).split(' ')) {
        if (name.isEmpty()) {
            continue;
        }
        const QByteArray marked = Marked(name.constData());
        const QByteArray first = qgetenv(marked.constData());
        if (first.startsWith("set:")) {
            qputenv(name.constData(), first.mid(4));
        } else {
            qunsetenv(name.constData());
        }
        qunsetenv(marked.constData());
    }
    qunsetenv(Changed);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What the program sets or unsets in its environment for Qt, and how it gives
// it back. The first value of each name it changes is kept in the
// environment itself, under a marked name, so that it survives a start
// again: the programs that open links then inherit what the user gave.
#include "app/platform.h"
#include "app/platform/internal.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QtGlobal>

namespace {

constexpr char Mark[] = "PYRLAX_STARTED_WITH_";

QByteArray Marked(const char* name) {
    return QByteArray(Mark) + name;
}

void KeepFirstValue(const char* name) {
    const QByteArray marked = Marked(name);
    if (!qEnvironmentVariableIsSet(marked.constData())) {
        qputenv(marked.constData(), qEnvironmentVariableIsSet(name) ? "set:" + qgetenv(name)
                                                                    : QByteArrayLiteral("unset"));
    }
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
    const QLatin1String mark(Mark);
    for (const QString& key : QProcessEnvironment::systemEnvironment().keys()) {
        if (!key.startsWith(mark)) {
            continue;
        }
        const QByteArray marked = key.toLocal8Bit();
        const QByteArray name = marked.mid(mark.size());
        const QByteArray first = qgetenv(marked.constData());
        if (first.startsWith("set:")) {
            qputenv(name.constData(), first.mid(4));
        } else {
            qunsetenv(name.constData());
        }
        qunsetenv(marked.constData());
    }
}

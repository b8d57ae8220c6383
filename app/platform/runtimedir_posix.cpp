// SPDX-License-Identifier: GPL-3.0-or-later
// A runtime directory of the program's own where the session gives none;
// CMake builds this file on desktop POSIX systems,
// app/platform/startwatch_other.cpp elsewhere.
#include "app/platform/internal.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Where it is, for removal inside a signal handler too.
char borrowed[4096] = {};

} // namespace

void platform::BorrowRuntimeDirectory() {
    // Without XDG_RUNTIME_DIR, Qt makes $TMPDIR/runtime-$USER at every start
    // (it looks there for a sandbox's mark) and leaves it behind.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QByteArray path = QFile::encodeName(QDir::tempPath()) + "/pyrlax-runtime-XXXXXX";
        if (mkdtemp(path.data()) == nullptr) {
            return;
        }
        SetForQt("XDG_RUNTIME_DIR", path);
    } else if (!ChangedForQt("XDG_RUNTIME_DIR")) {
        return;
    }
    // Made here, or by the start this one started again from.
    const QByteArray path = qgetenv("XDG_RUNTIME_DIR");
    if (static_cast<size_t>(path.size()) < sizeof borrowed) {
        std::memcpy(borrowed, path.constData(), static_cast<size_t>(path.size()));
        std::atexit(ReturnRuntimeDirectory);
    }
}

void platform::ReturnRuntimeDirectory() {
    if (borrowed[0] != '\0') {
        rmdir(borrowed);
    }
}

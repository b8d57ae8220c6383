// SPDX-License-Identifier: GPL-3.0-or-later
// The program ends as its event loop ends; CMake builds this file or
// app/platform/end_web.cpp.
#include "app/platform.h"

#include <QCoreApplication>

void EndProgram(int status) {
    QCoreApplication::exit(status);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/handlers.h"

#include <QDebug>
#include <QString>

namespace {
ErrorReporter& Reporter() {
    static ErrorReporter reporter;
    return reporter;
}
} // namespace

void SetErrorReporter(ErrorReporter reporter) {
    Reporter() = std::move(reporter);
}

void ReportError(const std::string& message) {
    if (Reporter()) {
        Reporter()(message);
    } else {
        qWarning().noquote() << QString::fromStdString(message);
    }
}

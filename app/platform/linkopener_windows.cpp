// SPDX-License-Identifier: GPL-3.0-or-later
// Links opened through the Windows shell; CMake builds this file or
// app/platform/linkopener_desktop.cpp.
#include "app/platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QObject>
#include <QString>
#include <QUrl>

#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <shellapi.h>

namespace {

class ShellOpener : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The shell's "open" request: the browser or mail program registered for
    // the scheme opens the link, shown normally. A failure is not reported.
    Q_INVOKABLE void open(const QUrl& url) {
        const std::wstring target = url.toString(QUrl::FullyEncoded).toStdWString();
        ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOW);
    }
};

} // namespace

void InstallLinkOpener() {
    auto* opener = new ShellOpener(QCoreApplication::instance());
    for (const char* scheme : {"http", "mailto"}) {
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), opener, "open");
    }
}

#include "linkopener_windows.moc"

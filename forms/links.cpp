// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/links.h"

#include <QDesktopServices>

namespace Links {

QUrl SiteUrl() {
    return QUrl(QStringLiteral("http://") + QLatin1String(SiteHost), QUrl::StrictMode);
}

QUrl MailUrl() {
    return QUrl(QStringLiteral("mailto:") + QLatin1String(MailAddress), QUrl::StrictMode);
}

void OpenSite() {
    QDesktopServices::openUrl(SiteUrl());
}

void OpenMail() {
    QDesktopServices::openUrl(MailUrl());
}

} // namespace Links

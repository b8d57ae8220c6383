// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

// The team's web site and mail address. The about window and the
// useful-information window show and open these, and only these.
namespace Links {

inline constexpr char SiteHost[] = "pyrlax.example.org";
inline constexpr char MailAddress[] = "team@pyrlax.example.org";

// "http://" followed by the host.
QUrl SiteUrl();
// "mailto:" followed by the address.
QUrl MailUrl();

// Ask the desktop to open the site in the browser, or a new mail to the
// address in the mail program. One request per call; whether anything opened
// is the desktop's business, and a failure is not reported.
void OpenSite();
void OpenMail();

} // namespace Links

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/announcer.h"

#include <QAccessibleWidget>

namespace {

// Qt asks the factories with each class name of the object in turn, from its
// own class upwards: the object is of the class its key names.
QAccessibleInterface* AnnouncerInterface(const QString& key, QObject* object) {
    return key == QLatin1String("Announcer")
               ? new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification)
               : nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    // Before any accessibility event can make Qt pick an interface; Qt keeps
    // each factory once.
    QAccessible::installFactory(&AnnouncerInterface);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString& message) {
    hide();
    setAccessibleName(message);
    show();
}

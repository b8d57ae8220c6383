// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/announcer.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QTimer>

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
    window()->installEventFilter(this);
}

void Announcer::announce(const QString& message) {
    if (!window()->isVisible()) {
        return;
    }
    if (pending.isEmpty()) {
        QTimer::singleShot(0, this, &Announcer::speak);
    }
    pending << message;
}

void Announcer::speak() {
    if (pending.isEmpty()) {
        return;
    }
    // A notification is spoken as it appears: hidden, renamed and shown again.
    hide();
    setAccessibleName(pending.join(QStringLiteral(". ")));
    pending.clear();
    show();
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
    // A notification left showing would appear again, and be spoken again,
    // with its window.
    if (watched == window() && event->type() == QEvent::Hide) {
        pending.clear();
        hide();
    }
    return QWidget::eventFilter(watched, event);
}

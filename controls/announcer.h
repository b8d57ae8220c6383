// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Messages for a screen reader, with nothing on the screen: a notification
// for assistive technology. Each announce() hides it, names it with the
// message and shows it again; screen readers speak a notification as it
// appears, whichever control has the focus. It has no size, draws nothing and
// takes neither the focus nor the mouse, so its window looks and behaves as
// without it.
class Announcer : public QWidget {
    Q_OBJECT

public:
    // A control of the window `parent`.
    explicit Announcer(QWidget* parent);

    // Has the message spoken, even the same one again, while the window shows.
    void announce(const QString& message);
};

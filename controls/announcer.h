// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

// Messages for a screen reader, with nothing on the screen: a notification
// for assistive technology, which screen readers speak as it appears,
// whichever control has the focus. It has no size, draws nothing and takes
// neither the focus nor the mouse, so its window looks and behaves as
// without it.
class Announcer : public QWidget {
    Q_OBJECT

public:
    // A control of the window `parent`.
    explicit Announcer(QWidget* parent);

    // Has the message spoken, even the same one again, once the event that
    // brought it is handled: after what the handler did to the focus, which a
    // screen reader would otherwise speak over it. The messages of one event
    // are spoken together, in order. A window that is not shown says nothing,
    // and says nothing old when it is shown again.
    void announce(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void speak();

    QStringList pending;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>

// An interval timer that lives in a window's layout like any control (it is
// never shown). While running it fires once per interval, the first time one
// interval after it was started or its interval changed. Setting the interval
// or the running flag to the value it already has changes nothing, so the
// rhythm of a running timer is not disturbed.
class Timer : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int interval READ interval WRITE setInterval)
    Q_PROPERTY(bool running READ isRunning WRITE setRunning)

public:
    explicit Timer(QWidget* parent = nullptr);
    ~Timer() override;

    int interval() const { return timer.interval(); }
    void setInterval(int milliseconds);
    bool isRunning() const { return running; }
    void setRunning(bool running);

    // Holds every timer, or ends the hold. A held timer that runs does not
    // fire, and starts again with a whole interval as the hold ends; it keeps
    // taking its settings meanwhile. For a web page whose tab is hidden: the
    // games wait for the player.
    static void holdAll(bool hold);

Q_SIGNALS:
    void timeout();

private:
    void apply();

    QTimer timer;
    bool running = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/timer.h"

Timer::Timer(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1000);
    connect(&timer, &QTimer::timeout, this, &Timer::timeout);
}

void Timer::setInterval(int milliseconds) {
    if (milliseconds != timer.interval()) {
        timer.setInterval(milliseconds); // restarts a running timer
    }
}

void Timer::setRunning(bool running) {
    if (running == timer.isActive()) {
        return;
    }
    if (running) {
        timer.start();
    } else {
        timer.stop();
    }
}

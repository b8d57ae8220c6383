// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/timer.h"

#include <QList>

namespace {

QList<Timer*>& Timers() {
    static QList<Timer*> timers;
    return timers;
}

bool held = false;

} // namespace

Timer::Timer(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1000);
    connect(&timer, &QTimer::timeout, this, &Timer::timeout);
    Timers().append(this);
}

Timer::~Timer() {
    Timers().removeOne(this);
}

void Timer::setInterval(int milliseconds) {
    if (milliseconds != timer.interval()) {
        timer.setInterval(milliseconds); // restarts a running timer
    }
}

void Timer::setRunning(bool run) {
    if (run != running) {
        running = run;
        apply();
    }
}

void Timer::apply() {
    if (running && !held) {
        timer.start();
    } else {
        timer.stop();
    }
}

void Timer::holdAll(bool hold) {
    if (hold != held) {
        held = hold;
        for (Timer* each : Timers()) {
            each->apply();
        }
    }
}

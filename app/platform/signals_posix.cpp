// SPDX-License-Identifier: GPL-3.0-or-later
// Termination signals turned into an event of the event loop; CMake builds
// this file or app/platform/signals_windows.cpp.
#include "app/platform.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <utility>

namespace {

// The self-pipe: the handler writes the signal's number into it, and the
// event loop reads it. Only write() runs inside the handler.
int signalPipe[2] = {-1, -1};

constexpr int TerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The termination signals HoldTerminationSignals blocked: those not blocked
// already when the program started.
sigset_t held;
bool holding = false;
bool heldOnce = false;

void OnTerminationSignal(int number) {
    const int savedError = errno;
    const auto byte = static_cast<unsigned char>(number);
    // The write end does not block: a full pipe already holds a request to end.
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedError;
}

// Lets the held signals through: one that came meanwhile is handled now.
void ReleaseTerminationSignals() {
    if (holding) {
        holding = false;
        pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
    }
}

} // namespace

void HoldTerminationSignals() {
    if (heldOnce) {
        return;
    }
    heldOnce = true;
    sigset_t blocked;
    sigemptyset(&held);
    if (pthread_sigmask(SIG_SETMASK, nullptr, &blocked) != 0) {
        return;
    }
    for (const int number : TerminationSignals) {
        if (sigismember(&blocked, number) == 0) {
            sigaddset(&held, number);
        }
    }
    holding = pthread_sigmask(SIG_BLOCK, &held, nullptr) == 0;
}

void EndOnTerminationSignals(std::function<void()> end) {
    if (signalPipe[0] >= 0 || pipe(signalPipe) != 0) {
        ReleaseTerminationSignals();
        return;
    }
    for (const int descriptor : signalPipe) {
        // Not inherited by the programs that open links.
        fcntl(descriptor, F_SETFD, FD_CLOEXEC);
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    }
    auto* notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [end = std::move(end)] {
        unsigned char pending[64];
        while (read(signalPipe[0], pending, sizeof pending) > 0) {
        }
        end();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : TerminationSignals) {
        // A signal the program was started with ignored stays ignored: nohup
        // asks that a hang-up not end it, a shell that its background jobs
        // not end on Ctrl+C.
        struct sigaction previous = {};
        if (sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
            continue;
        }
        sigaction(number, &action, nullptr);
    }
    ReleaseTerminationSignals();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Termination signals turned into an event of the event loop; CMake builds
// this file or app/platform/signals_windows.cpp.
#include "app/platform.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <utility>

namespace {

// The self-pipe: the handler writes the signal's number into it, and the
// event loop reads it. Only write() runs inside the handler.
int signalPipe[2] = {-1, -1};

constexpr int TerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr char HeldSignalsVariable[] = "PYRLAX_HELD_SIGNALS";

// The termination signals to release once their handler is in place: those
// HoldTerminationSignals blocked (not blocked already when the program
// started) and those the launcher blocked for the program.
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
    if (!heldOnce) {
        heldOnce = true;
        sigemptyset(&held);
        sigset_t blocked;
        if (pthread_sigmask(SIG_SETMASK, nullptr, &blocked) == 0) {
            for (const int number : TerminationSignals) {
                if (sigismember(&blocked, number) == 0) {
                    sigaddset(&held, number);
                }
            }
            holding = pthread_sigmask(SIG_BLOCK, &held, nullptr) == 0;
        }
    }
    // The launcher (app/launcher/launcher.cpp) names the signals it blocked
    // for the program; they were blocked when the program started, but are
    // the program's to release. Called from the .preinit_array of a dynamic
    // executable this finds no environment yet (the C library sets it up in
    // its own initialiser, which runs later), and the call at the start of
    // main reads it.
    const char* named = std::getenv(HeldSignalsVariable);
    if (named == nullptr) {
        return;
    }
    while (*named != '\0') {
        char* end = nullptr;
        const long number = std::strtol(named, &end, 10);
        if (end == named) {
            break;
        }
        for (const int termination : TerminationSignals) {
            if (number == termination) {
                sigaddset(&held, termination);
                holding = true;
            }
        }
        named = *end == ',' ? end + 1 : end;
    }
    // Not for the programs started from here (the links' opener).
    unsetenv(HeldSignalsVariable);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// Termination signals turned into an event of the event loop; CMake builds
// this file or app/platform/signals_windows.cpp.
#include "app/platform.h"
#include "app/platform/internal.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

// The self-pipe: once the event loop reads it, the handler writes a byte into
// it. Neither end is inherited by the programs that open links.
int signalPipe[2] = {-1, -1};
std::atomic<bool> loopReads = false;
static_assert(std::atomic<bool>::is_always_lock_free, "read inside a signal handler");
// The first signal the loop was asked to end by, and how long the loop has to
// end once asked: it may wait on a server that never answers (an X server
// that is stopped, a bus), and the signal is to end the program all the same.
std::atomic<int> requested = 0;
static_assert(std::atomic<int>::is_always_lock_free, "written inside a signal handler");
constexpr unsigned LoopBound = 3;

void OnAlarm(int /*number*/) {
    const int number = requested.load();
    platform::ReturnRuntimeDirectory();
    std::signal(number, SIG_DFL);
    std::raise(number);
    _exit(128 + number);
}

void OnTerminationSignal(int number) {
    // No window is up before the event loop runs, and nothing is lost by
    // ending at once: the start-up may be blocked (on a session bus that
    // never answers, say), and a signal left for the loop would wait for it.
    if (!loopReads.load()) {
        platform::ReturnRuntimeDirectory();
        _exit(0);
    }
    const int savedError = errno;
    int none = 0;
    if (requested.compare_exchange_strong(none, number)) {
        alarm(LoopBound);
    }
    const char byte = 1;
    // The write end does not block: a full pipe already holds a request to end.
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedError;
}

} // namespace

void CatchTerminationSignals() {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        // A signal the program was started with ignored stays ignored: nohup
        // asks that a hang-up not end it, a shell that its background jobs
        // not end on Ctrl+C.
        struct sigaction previous = {};
        if (sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
            continue;
        }
        sigaction(number, &action, nullptr);
    }
    // The alarm that ends the program where the loop does not, whatever the
    // program was started with.
    action.sa_handler = OnAlarm;
    sigaction(SIGALRM, &action, nullptr);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarmOnly, nullptr);
}

void EndOnTerminationSignals(std::function<void()> end) {
    if (signalPipe[0] < 0) {
        return;
    }
    auto* notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [end = std::move(end)] {
        char pending[64];
        while (read(signalPipe[0], pending, sizeof pending) > 0) {
        }
        end();
    });
    loopReads.store(true);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up's bound, the output held while Qt starts, and the start
// again; CMake builds this file on desktop POSIX systems,
// app/platform/startwatch_other.cpp elsewhere.
#include "app/platform/internal.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// A sanitizer linked in ends the program through this callback after its
// report; without one the weak symbol is null.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

// Long enough that a normal start on a loaded machine (well under a second
// on a quiet one) never reaches it.
const int platform::StartupBound = 10;

namespace {

std::FILE* held = nullptr;
// Plain descriptors, for a signal handler: the held output's and stderr's own.
int heldOutput = -1;
int realError = -1;
// Where what is passed on at the start-up's end begins, and where Qt's first
// message held begins (-1 until it says one).
off_t passedFrom = 0;
off_t messagesFrom = -1;

// The signals of a crash or an abort, and their actions before the hold.
constexpr int Crashes[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV};
struct sigaction crashActions[std::size(Crashes)] = {};

std::mutex watchMutex;
bool watchEnded = false;

// Puts stderr and the crash signals' actions back and writes what was held
// from offset `from` on to stderr (nothing where `from` is negative): only
// calls a signal handler may make.
void Release(off_t from) {
    for (std::size_t i = 0; i < std::size(Crashes); ++i) {
        sigaction(Crashes[i], &crashActions[i], nullptr);
    }
    dup2(realError, STDERR_FILENO);
    char buffer[4096];
    ssize_t size = 0;
    for (off_t at = from; at >= 0 && (size = pread(heldOutput, buffer, sizeof buffer, at)) > 0;
         at += size) {
        if (write(STDERR_FILENO, buffer, static_cast<size_t>(size)) != size) {
            break;
        }
    }
}

// An end the start-up cannot turn into its one line (a crash, an abort, a
// sanitizer's report) shows all that was held before the end's own words.
void PassOnAbnormalEnd() {
    if (heldOutput >= 0) {
        Release(0);
        heldOutput = -1;
    }
}

void OnCrash(int number, siginfo_t* info, void* /*context*/) {
    PassOnAbnormalEnd();
    // A fault comes again as the handler returns, to the action put back; a
    // signal sent is sent again.
    if (info->si_code <= 0) {
        raise(number);
    }
}

} // namespace

void platform::BeginHoldingOutput() {
    // Unnamed: nothing is left behind, whatever ends the program.
    held = std::tmpfile();
    if (held == nullptr) {
        return;
    }
    std::fflush(stderr);
    realError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (realError < 0 || dup2(fileno(held), STDERR_FILENO) < 0) {
        std::fclose(held);
        held = nullptr;
        return;
    }
    heldOutput = fileno(held);
    struct sigaction action = {};
    action.sa_sigaction = OnCrash;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(Crashes); ++i) {
        sigaction(Crashes[i], &action, &crashActions[i]);
    }
    if (__sanitizer_set_death_callback != nullptr) {
        __sanitizer_set_death_callback(PassOnAbnormalEnd);
    }
}

void platform::PassHeldOutputFromHere() {
    if (heldOutput >= 0) {
        // stderr shares the file's offset.
        passedFrom = lseek(heldOutput, 0, SEEK_CUR);
    }
}

bool platform::HoldMessage(const QByteArray& text) {
    if (heldOutput < 0) {
        return false;
    }
    if (messagesFrom < 0) {
        messagesFrom = lseek(heldOutput, 0, SEEK_CUR);
    }
    [[maybe_unused]] const ssize_t written =
        write(STDERR_FILENO, text.constData(), static_cast<size_t>(text.size()));
    return true;
}

QString platform::EndHoldingOutput(bool pass) {
    if (heldOutput < 0) {
        return {};
    }
    std::fflush(stderr);
    Release(pass ? passedFrom : -1);
    close(realError);
    char first[1024];
    // What the libraries wrote before Qt said anything.
    const off_t size =
        messagesFrom < 0 ? off_t{sizeof first} : std::min(messagesFrom, off_t{sizeof first});
    const QByteArray output(
        first, std::max<ssize_t>(pread(heldOutput, first, static_cast<size_t>(size), 0), 0));
    heldOutput = -1;
    std::fclose(held);
    held = nullptr;
    return QString::fromLocal8Bit(output.left(output.indexOf('\n'))).simplified();
}

void platform::WatchStartup(void (*expired)()) {
    try {
        // Left to itself: an end or a start again ends it, asleep or not.
        std::thread([expired] {
            std::this_thread::sleep_for(std::chrono::seconds(StartupBound));
            const std::lock_guard lock(watchMutex);
            if (!watchEnded) {
                expired();
            }
        }).detach();
        // An end before the watch's (a signal in the start-up's last second)
        // ends the watch first.
        std::atexit(EndWatchingStartup);
    } catch (const std::system_error&) {
        // No thread to be had: the start-up goes unwatched.
    }
}

void platform::EndWatchingStartup() {
    const std::lock_guard lock(watchMutex);
    watchEnded = true;
}

void platform::StartAgain(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    const QByteArray path = QFile::encodeName(QCoreApplication::applicationFilePath());
    QByteArray name = QFile::encodeName(QCoreApplication::arguments().value(0));
    char* arguments[] = {name.data(), nullptr};
    execv(path.constData(), arguments);
}

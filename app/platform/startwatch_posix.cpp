// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up's bound, the output held while Qt starts, and the start
// again; CMake builds this file on desktop POSIX systems,
// app/platform/startwatch_other.cpp elsewhere.
#include "app/platform/internal.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// Long enough that a normal start on a loaded machine (well under a second
// on a quiet one) never reaches it.
const int platform::StartupBound = 10;

namespace {

int realError = -1;
std::FILE* held = nullptr;

std::mutex watchMutex;
std::condition_variable watchEnded;
bool ended = false;
std::thread watch;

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
    }
}

QString platform::EndHoldingOutput(bool pass) {
    if (held == nullptr) {
        return {};
    }
    std::fflush(stderr);
    dup2(realError, STDERR_FILENO);
    close(realError);
    QFile file;
    QByteArray output;
    if (file.open(held, QIODevice::ReadOnly) && file.seek(0)) {
        output = file.readAll();
    }
    file.close();
    std::fclose(held);
    held = nullptr;
    if (pass) {
        std::fwrite(output.constData(), 1, static_cast<size_t>(output.size()), stderr);
        std::fflush(stderr);
    }
    return QString::fromLocal8Bit(output.left(output.indexOf('\n'))).simplified();
}

void platform::WatchStartup(void (*expired)()) {
    try {
        watch = std::thread([expired] {
            std::unique_lock lock(watchMutex);
            if (!watchEnded.wait_for(lock, std::chrono::seconds(StartupBound),
                                     [] { return ended; })) {
                expired();
            }
        });
        // An end before the watch's (a signal in the start-up's last second)
        // ends the watch first.
        std::atexit(EndWatchingStartup);
    } catch (const std::system_error&) {
        // No thread to be had: the start-up goes unwatched.
    }
}

void platform::EndWatchingStartup() {
    if (!watch.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(watchMutex);
        ended = true;
    }
    watchEnded.notify_one();
    watch.join();
}

void platform::StartAgain(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    const QByteArray path = QFile::encodeName(QCoreApplication::applicationFilePath());
    QByteArray name = QFile::encodeName(QCoreApplication::arguments().value(0));
    char* arguments[] = {name.data(), nullptr};
    execv(path.constData(), arguments);
}

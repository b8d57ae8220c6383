// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a process costs, read from /proc: CPU time in clock ticks for the
// whole process, and per thread the time on a CPU (schedstat) and the context
// switches, which count its wake-ups.

#include <sys/types.h>

#include <map>
#include <string>

namespace bench {

struct TaskSample {
    std::string name;
    long long cpuTicks = 0; // utime + stime, clock ticks
    long long cpuNs = 0;    // schedstat: time on a CPU
    long long switches = 0; // voluntary + nonvoluntary context switches
};

struct ProcessSample {
    long long cpuTicks = 0; // the whole process, from /proc/PID/stat
    std::map<int, TaskSample> tasks;
};

ProcessSample SampleProcess(pid_t pid);

struct IdleCost {
    double seconds = 0;
    double cpuMsTicks = 0; // from utime + stime
    double cpuMs = 0;      // from schedstat
    long long wakeups = 0; // context switches of all threads
    int repaints = 0;      // damage events on the program's windows
    std::string perThread;
};

// What the process used between two samples `seconds` apart; leaves
// `repaints`, which /proc does not know, at 0.
IdleCost Difference(const ProcessSample& before, const ProcessSample& after, double seconds);

} // namespace bench

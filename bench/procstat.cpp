// SPDX-License-Identifier: GPL-3.0-or-later
#include "procstat.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bench {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// utime and stime: fields 14 and 15 of a stat line, counted after the
// parenthesised command name (which may hold spaces).
long long StatCpuTicks(const std::string& stat) {
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) {
            utime = std::stoll(field);
        } else if (index == 15) {
            stime = std::stoll(field);
            break;
        }
    }
    return utime + stime;
}

} // namespace

ProcessSample SampleProcess(pid_t pid) {
    ProcessSample sample;
    const std::string base = "/proc/" + std::to_string(pid);
    sample.cpuTicks = StatCpuTicks(ReadFile(base + "/stat"));
    DIR* dir = opendir((base + "/task").c_str());
    if (dir == nullptr) {
        return sample;
    }
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        const int tid = std::atoi(entry->d_name);
        const std::string task = base + "/task/" + entry->d_name;
        TaskSample t;
        t.cpuTicks = StatCpuTicks(ReadFile(task + "/stat"));
        std::istringstream(ReadFile(task + "/schedstat")) >> t.cpuNs;
        std::istringstream status(ReadFile(task + "/status"));
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("Name:", 0) == 0) {
                t.name = line.substr(line.find_first_not_of(" \t", 5));
            } else if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                       line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                t.switches += std::stoll(line.substr(line.find(':') + 1));
            }
        }
        sample.tasks[tid] = t;
    }
    closedir(dir);
    return sample;
}

IdleCost Difference(const ProcessSample& before, const ProcessSample& after, double seconds) {
    IdleCost cost;
    cost.seconds = seconds;
    const double msPerTick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    cost.cpuMsTicks = static_cast<double>(after.cpuTicks - before.cpuTicks) * msPerTick;
    for (const auto& [tid, task] : after.tasks) {
        const auto old = before.tasks.find(tid);
        const TaskSample zero;
        const TaskSample& from = old == before.tasks.end() ? zero : old->second;
        const long long switches = task.switches - from.switches;
        cost.wakeups += switches;
        cost.cpuMs += static_cast<double>(task.cpuNs - from.cpuNs) / 1e6;
        if (switches != 0) {
            if (!cost.perThread.empty()) {
                cost.perThread += ", ";
            }
            cost.perThread += task.name + " " + std::to_string(switches);
        }
    }
    return cost;
}

} // namespace bench

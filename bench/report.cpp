// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>

namespace bench {
namespace {

struct ClockFigures {
    double mean, median, p99;
};

ClockFigures Figures(const Clock& clock) {
    std::vector<double> deviations;
    for (double period : clock.periods) {
        deviations.push_back(std::fabs(period - 100.0));
    }
    return {Mean(clock.periods), Median(deviations), Quantile(deviations, 0.99)};
}

std::string Fixed(double value, int digits) {
    if (std::isnan(value)) {
        return "–";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

std::string Verdict(bool met) {
    return met ? "met" : "**not met**";
}

std::string IdleCell(const IdleCost& cost) {
    return Fixed(cost.cpuMs, 1) + " ms CPU (" + Fixed(cost.cpuMsTicks, 0) + " in ticks), " +
           std::to_string(cost.wakeups) + " wake-ups, " + std::to_string(cost.repaints) +
           " repaints";
}

std::string Threads(const IdleCost& cost) {
    return cost.perThread.empty() ? "" : " [" + cost.perThread + "]";
}

} // namespace

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) {
        return NAN;
    }
    std::sort(values.begin(), values.end());
    const double position = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double fraction = position - static_cast<double>(below);
    return values[below] + (values[above] - values[below]) * fraction;
}

double Median(const std::vector<double>& values) {
    return Quantile(values, 0.5);
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? NAN
                          : std::accumulate(values.begin(), values.end(), 0.0) /
                                static_cast<double>(values.size());
}

void WriteRaw(const std::string& name, const std::vector<double>& values) {
    const char* dir = std::getenv("BENCH_RAW");
    if (dir == nullptr || *dir == '\0') {
        return;
    }
    std::ofstream out(std::string(dir) + "/" + name + ".txt");
    for (double v : values) {
        out << v << '\n';
    }
}

void PrintHeader() {
    std::printf("| figure | pyrlax | bare Qt | ratio | target | |\n");
    std::printf("|---|---:|---:|---:|---|---|\n");
}

void PrintStartupRows(const StartupFigures& figures, int runs) {
    const Startup& p = figures.pyrlax;
    const Startup& b = figures.bare;
    const double paintRatio = Median(p.paint) / Median(b.paint);
    const double rssRatio = Median(p.rss) / Median(b.rss);
    std::printf("| exec → first painted window, median of %d (ms) | %s | %s | %s | ratio ≤ 1.05 | "
                "%s |\n",
                runs, Fixed(Median(p.paint), 1).c_str(), Fixed(Median(b.paint), 1).c_str(),
                Fixed(paintRatio, 3).c_str(), Verdict(paintRatio <= 1.05).c_str());
    std::printf("| exec → window mapped, median (ms) | %s | %s | %s | | |\n",
                Fixed(Median(p.map), 1).c_str(), Fixed(Median(b.map), 1).c_str(),
                Fixed(Median(p.map) / Median(b.map), 3).c_str());
    std::printf("| CPU time of a start-up run (user + system), median (ms) | %s | %s | %s | | |\n",
                Fixed(Median(p.cpu), 1).c_str(), Fixed(Median(b.cpu), 1).c_str(),
                Fixed(Median(p.cpu) / Median(b.cpu), 3).c_str());
    std::printf("| peak memory (ru_maxrss), median (MiB) | %s | %s | %s | ratio ≤ 1.10 | %s |\n",
                Fixed(Median(p.rss), 1).c_str(), Fixed(Median(b.rss), 1).c_str(),
                Fixed(rssRatio, 3).c_str(), Verdict(rssRatio <= 1.10).c_str());
}

void PrintMenuIdleRow(const IdleCost& menu, const IdleCost& bare, double seconds) {
    std::printf("| idle at the menu, %.0f s | %s | %s | | 0 wake-ups, 0 CPU | %s |\n", seconds,
                IdleCell(menu).c_str(), IdleCell(bare).c_str(),
                Verdict(menu.wakeups == 0 && menu.cpuMsTicks == 0).c_str());
}

void PrintGameIdleRows(const Clock& clock, const Latency& latency, double seconds) {
    std::printf("| idle in game 0, before a game (time box focused), %.0f s | %s%s | | | "
                "the cursor's blink only | |\n",
                seconds, IdleCell(clock.before).c_str(), Threads(clock.before).c_str());
    std::printf("| idle in game 0, after a game, %.0f s | %s%s | | | the cursor's blink only | "
                "%s |\n",
                seconds, IdleCell(clock.after).c_str(), Threads(clock.after).c_str(),
                Verdict(clock.after.wakeups == 0).c_str());
    std::printf("| idle in game 1, before a game, %.0f s | %s%s | | | the cursor's blink only | "
                "%s |\n",
                seconds, IdleCell(latency.before).c_str(), Threads(latency.before).c_str(),
                Verdict(latency.before.wakeups == 0).c_str());
    std::printf("| idle in game 1, after a game, %.0f s | %s%s | | | the cursor's blink only | "
                "%s |\n",
                seconds, IdleCell(latency.after).c_str(), Threads(latency.after).c_str(),
                Verdict(latency.after.wakeups == 0).c_str());
}

void PrintLatencyRows(const Latency& latency) {
    std::printf("| key → water painted (game 1), %zu fires: median (ms) | %s | | | ≤ 16 | %s |\n",
                latency.ms.size(), Fixed(Median(latency.ms), 2).c_str(),
                Verdict(Median(latency.ms) <= 16).c_str());
    std::printf("| key → water painted: p99 (ms) | %s | | | | |\n",
                Fixed(Quantile(latency.ms, 0.99), 2).c_str());
    if (latency.lostGames != 0) {
        std::printf("\n(%d fire(s) missed by the observer; a new game was started each time.)\n",
                    latency.lostGames);
    }
}

void PrintOpeningRows(const Opening& opening, int launches, int again) {
    const double first = Median(opening.first);
    const double later = Median(opening.later);
    std::printf("| click on a menu button → its window painted, first open (builds it), median of "
                "5 × %d (ms) | %s | | | ≤ 16 | %s |\n",
                launches, Fixed(first, 2).c_str(), Verdict(first <= 16).c_str());
    std::printf("| click on a menu button → its window painted, first open: max (ms) | %s | | | | "
                "|\n",
                Fixed(Quantile(opening.first, 1.0), 2).c_str());
    std::printf("| click on a menu button → its window painted, later opens, median of 5 × %d "
                "(ms) | %s | | | ≤ 16 | %s |\n",
                launches * again, Fixed(later, 2).c_str(), Verdict(later <= 16).c_str());
}

void PrintClockRows(const Clock& clock, const Clock& bareClock,
                    const std::vector<double>& sleepLateness, int ticks) {
    const ClockFigures game = Figures(clock);
    const ClockFigures floor = Figures(bareClock);
    std::printf("| game clock at 100 ms, %d ticks: mean period (ms) | %s | %s | | 100 ± 0.1 | "
                "%s |\n",
                ticks, Fixed(game.mean, 3).c_str(), Fixed(floor.mean, 3).c_str(),
                Verdict(std::fabs(game.mean - 100) <= 0.1).c_str());
    std::printf("| game clock: p99 of \\|period − 100\\| (ms) | %s | %s | %s | ≤ 1 | %s |\n",
                Fixed(game.p99, 3).c_str(), Fixed(floor.p99, 3).c_str(),
                Fixed(game.p99 / floor.p99, 2).c_str(), Verdict(game.p99 <= 1).c_str());
    std::printf("| game clock: median of \\|period − 100\\| (ms) | %s | %s | | | |\n",
                Fixed(game.median, 3).c_str(), Fixed(floor.median, 3).c_str());
    std::printf("| game clock: drift over the run, fitted rhythm (ms) | %s | %s | | "
                "\\|drift\\| ≤ 2 | %s |\n",
                Fixed(clock.drift, 2).c_str(), Fixed(bareClock.drift, 2).c_str(),
                Verdict(std::fabs(clock.drift) <= 2).c_str());
    std::printf("| game clock: last − first tick − %d × 100 (ms) | %s | %s | | | |\n", ticks,
                Fixed(clock.endToEnd, 2).c_str(), Fixed(bareClock.endToEnd, 2).c_str());
    std::printf("| this machine's wake-up floor: clock_nanosleep to 100 ms deadlines, lateness "
                "median / p99 / max (ms) | %s / %s / %s | | | | |\n",
                Fixed(Median(sleepLateness), 3).c_str(),
                Fixed(Quantile(sleepLateness, 0.99), 3).c_str(),
                Fixed(Quantile(sleepLateness, 1.0), 3).c_str());
}

} // namespace bench

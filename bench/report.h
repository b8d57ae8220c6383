// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The observer's report: the figures the measurements hand over, a few
// statistics over samples, the raw samples written to $BENCH_RAW, and the
// rows of the Markdown table.

#include "procstat.h"

#include <cmath>
#include <string>
#include <vector>

namespace bench {

// ---- figures

struct Startup {
    std::vector<double> map, paint, rss, cpu;
};

struct StartupFigures {
    Startup pyrlax, bare;
};

struct Opening {
    std::vector<double> first, later; // click → opened window painted (ms)
};

struct Clock {
    std::vector<double> periods;
    double drift = NAN;    // from the fitted rhythm
    double endToEnd = NAN; // last stamp − first stamp − ticks × 100
    IdleCost before, after;
};

struct Latency {
    std::vector<double> ms;
    int lostGames = 0;
    IdleCost before, after;
};

// ---- statistics; NAN for no samples

double Quantile(std::vector<double> values, double q);
double Median(const std::vector<double>& values);
double Mean(const std::vector<double>& values);

// Writes the samples one a line to $BENCH_RAW/NAME.txt, when BENCH_RAW is set.
void WriteRaw(const std::string& name, const std::vector<double>& values);

// ---- table rows, on standard output

void PrintHeader();
void PrintStartupRows(const StartupFigures& figures, int runs);
void PrintMenuIdleRow(const IdleCost& menu, const IdleCost& bare, double seconds);
void PrintOpeningRows(const Opening& opening, int launches, int again);
// Idle in each game before and after a game, from the clock and latency runs.
void PrintGameIdleRows(const Clock& clock, const Latency& latency, double seconds);
void PrintClockRows(const Clock& clock, const Clock& bareClock,
                    const std::vector<double>& sleepLateness, int ticks);
void PrintLatencyRows(const Latency& latency);

} // namespace bench

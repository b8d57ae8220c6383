// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' observer: launches the program it measures on the X server
// it shares with it and runs the measurements. `observer all PYRLAX BARE`
// runs every measurement and prints one Markdown table; the raw samples go to
// $BENCH_RAW if it is set. session.h is the X side (launch, windows, damage,
// input, pixels), procstat.h the /proc side (CPU time, wake-ups), report.h
// the figures and the table.
#include "points.h"
#include "procstat.h"
#include "report.h"
#include "session.h"

#include <X11/keysym.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace bench {
namespace {

struct StartupRun {
    double mapMs;
    double paintMs;
    double maxRssKiB;
    double cpuMs; // user + system time of the whole run
};

double CpuMs(const rusage& usage) {
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

StartupRun StartOnce(Session& session, const std::string& program) {
    session.Launch(program);
    if (!session.Pump(15000, [&] { return !std::isnan(session.FirstPaintMs()); })) {
        session.Stop();
        Fail(program + " painted no window");
    }
    session.Settle(300);
    StartupRun run{session.FirstMapMs() - session.ExecMs(),
                   session.FirstPaintMs() - session.ExecMs(), 0, 0};
    const rusage usage = session.Stop();
    run.maxRssKiB = static_cast<double>(usage.ru_maxrss);
    run.cpuMs = CpuMs(usage);
    session.Pump(150); // let the window manager forget the window
    return run;
}

IdleCost MeasureIdle(Session& session, double seconds) {
    const std::size_t repaintsBefore = session.DamageCount();
    const ProcessSample before = SampleProcess(session.Child());
    session.Pump(seconds * 1000);
    const ProcessSample after = SampleProcess(session.Child());
    IdleCost cost = Difference(before, after, seconds);
    cost.repaints = static_cast<int>(session.DamageCount() - repaintsBefore);
    return cost;
}

IdleCost IdleAtMenu(Session& session, const std::string& program, const std::string& title,
                    double seconds) {
    session.Launch(program);
    session.WaitWindow(title);
    session.Settle(500);
    session.Pump(1000);
    IdleCost cost = MeasureIdle(session, seconds);
    session.Stop();
    session.Pump(150);
    return cost;
}

// A game window: its menu button, its title, and where the pointer rests in
// it, clear of every control.
struct GameTarget {
    ClientPoint button;
    const char* title;
    int restX, restY;
};
constexpr GameTarget Game0{WindowNamed("game0").opener, WindowNamed("game0").title, 250, 160};
constexpr GameTarget Game1{WindowNamed("game1").opener, WindowNamed("game1").title, 210, 230};

// Launches the program and opens the game from the menu; returns the game's
// window once it is quiet with the pointer at rest, with its idle cost then
// in `before`.
Window OpenGame(Session& session, const std::string& program, const GameTarget& target,
                double idleSeconds, IdleCost& before) {
    session.Launch(program);
    const Window menu = session.WaitWindow("Pyrlax");
    session.Settle(300);
    session.Click(menu, target.button.x, target.button.y);
    const Window game = session.WaitWindow(target.title);
    session.Settle(300);
    session.MovePointer(game, target.restX, target.restY);
    session.Settle(300);
    before = MeasureIdle(session, idleSeconds);
    return game;
}

// Waits `endMs` for the tick that ends the game, then for the window to be
// quiet, measures it idle and ends the program.
IdleCost IdleAfterGame(Session& session, double endMs, double idleSeconds) {
    session.Pump(endMs);
    session.Settle(300);
    session.Pump(1000);
    const IdleCost cost = MeasureIdle(session, idleSeconds);
    session.Stop();
    session.Pump(150);
    return cost;
}

// Every window but the menu, with the menu's button that opens it and its
// own closing button.
constexpr std::span<const WindowPoints> MenuTargets = std::span(TableWindows).subspan(1);

// In each of `launches` fresh runs of the program, every menu button is
// clicked once (the window's first open, which builds it) and then `again`
// more times; each click is timed from the release of the mouse button to the
// first paint of (nearly) the whole opened window.
Opening OpenWindows(Session& session, const std::string& program, int launches, int again) {
    Opening result;
    for (int launch = 0; launch < launches; ++launch) {
        session.Launch(program);
        for (int round = 0; round <= again; ++round) {
            for (const WindowPoints& target : MenuTargets) {
                const Window menu = session.WaitWindow("Pyrlax");
                session.Settle(200);
                const std::size_t from = session.DamageCount();
                const double clicked = session.ClickStamped(menu, target.opener.x, target.opener.y);
                const double painted = session.WaitWholePaint(target.title, from, 5000);
                if (std::isnan(painted)) {
                    Fail(std::string("window \"") + target.title + "\" was not painted");
                }
                (round == 0 ? result.first : result.later).push_back(painted - clicked);
                const Window opened = session.WaitWindow(target.title);
                session.Settle(200);
                session.Click(opened, target.closer.x, target.closer.y);
            }
        }
        session.WaitWindow("Pyrlax");
        session.Stop();
        session.Pump(150);
        std::fprintf(stderr, "opening windows, run %d/%d: first %.1f ms, later %.1f ms (medians)\n",
                     launch + 1, launches, Median(result.first), Median(result.later));
    }
    WriteRaw("open_first", result.first);
    WriteRaw("open_later", result.later);
    return result;
}

// Stamps the first repaint of `area` at every tick, for `ticks` periods, and
// after each reads the pixel at `probe` and answers with `answer(colour)`.
void TimeTicks(Session& session, Window window, const Rect& area, int probeX, int probeY, int ticks,
               const std::function<void(unsigned)>& answer, Clock& result) {
    std::vector<double> stamps;
    std::size_t next = session.DamageCount();
    double lastTick = -1e9;
    while (static_cast<int>(stamps.size()) < ticks + 1) {
        const long index = session.WaitDamage(window, area, next, 1000);
        if (index < 0) {
            Fail("the ticking picture stopped changing after " + std::to_string(stamps.size()) +
                 " ticks");
        }
        next = static_cast<std::size_t>(index) + 1;
        const double stamp = session.Damage()[static_cast<std::size_t>(index)].ms;
        if (stamp - lastTick < 50) {
            continue; // another piece of the same repaint
        }
        lastTick = stamp;
        stamps.push_back(stamp);
        Session::Pixels pixels;
        if (!session.Grab(window, {probeX, probeY, 1, 1}, pixels)) {
            Fail("cannot read the ticking picture");
        }
        answer(pixels.Rgb(0, 0));
    }
    for (std::size_t i = 1; i < stamps.size(); ++i) {
        result.periods.push_back(stamps[i] - stamps[i - 1]);
    }
    // Drift: how far the clock's own rhythm (the least-squares line through
    // all the stamps, so that one late first or last tick does not count)
    // has moved from 100 ms a tick by the end of the run.
    const double n = static_cast<double>(stamps.size());
    double sumX = 0;
    double sumY = 0;
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        sumX += static_cast<double>(i);
        sumY += stamps[i] - stamps.front();
    }
    double sxx = 0;
    double sxy = 0;
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        const double dx = static_cast<double>(i) - sumX / n;
        sxx += dx * dx;
        sxy += dx * (stamps[i] - stamps.front() - sumY / n);
    }
    result.drift = (sxy / sxx - 100.0) * static_cast<double>(ticks);
    result.endToEnd = (stamps.back() - stamps.front()) - 100.0 * static_cast<double>(ticks);
}

// The machine's own floor for waking up on time: a thread sleeping to
// absolute 100 ms deadlines with clock_nanosleep, nothing else. A run that
// fails while it sleeps ends it within a period: it is joined on every path.
class SleepFloor {
public:
    SleepFloor() = default;
    SleepFloor(const SleepFloor&) = delete;
    SleepFloor& operator=(const SleepFloor&) = delete;
    ~SleepFloor() {
        if (worker.joinable()) {
            stopping = true;
            worker.join();
        }
    }

    void Start(int ticks) {
        worker = std::thread([this, ticks] {
            timespec next{};
            clock_gettime(CLOCK_MONOTONIC, &next);
            for (int i = 0; i < ticks && !stopping; ++i) {
                next.tv_nsec += 100'000'000;
                if (next.tv_nsec >= 1'000'000'000) {
                    next.tv_nsec -= 1'000'000'000;
                    ++next.tv_sec;
                }
                clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
                const double due = static_cast<double>(next.tv_sec) * 1e3 +
                                   static_cast<double>(next.tv_nsec) / 1e6;
                lateness.push_back(NowMs() - due);
            }
        });
    }
    std::vector<double> Finish() {
        worker.join();
        return lateness;
    }

private:
    std::thread worker;
    std::atomic<bool> stopping = false;
    std::vector<double> lateness;
};

// Game 0 at 100 ms: stamps the first repaint of the lamp at every tick and
// answers each fire with its digit so that the game goes on.
Clock GameClock(Session& session, const std::string& program, int ticks, double idleSeconds) {
    Clock result;
    const Window game = OpenGame(session, program, Game0, idleSeconds, result.before);

    constexpr ClientPoint time = PointNamed("game0.time");
    constexpr ClientPoint start = PointNamed("game0.start");
    session.TypeInto(game, time.x, time.y, "100");
    session.Click(game, start.x, start.y);
    session.MovePointer(game, Game0.restX, Game0.restY);
    TimeTicks(
        session, game, {100, 48, 49, 49}, 124, 72, ticks,
        [&](unsigned colour) {
            switch (colour) {
            case 0xFF0000:
                session.Key(XK_1);
                break;
            case 0x00FF00:
                session.Key(XK_2);
                break;
            case 0x00FFFF:
                session.Key(XK_3);
                break;
            default:
                Fail("game 0: the lamp shows no fire colour");
            }
        },
        result);

    // No answer to the last fire: the next tick ends the game.
    result.after = IdleAfterGame(session, 400, idleSeconds);
    return result;
}

// The floor for the clock: the bare program recolours its label from a
// 100 ms precise timer; the observer does the same work at each tick as for
// the game (reads a pixel, presses a key).
Clock BareClock(Session& session, const std::string& bare, int ticks) {
    Clock result;
    session.Launch(bare, {"--tick"});
    const Window window = session.WaitWindow("bare");
    session.Settle(300);
    TimeTicks(
        session, window, {8, 16, 100, 20}, 100, 30, ticks, [&](unsigned) { session.Key(XK_1); },
        result);
    session.Stop();
    session.Pump(150);
    return result;
}

constexpr int SlotLeft[5] = {0, 24, 68, 112, 156};
constexpr int PictureTop = 96;

// Which slot shows the fire (pure red), 0 for none.
int FireSlot(Session& session, Window game) {
    Session::Pixels pixels;
    if (!session.Grab(game, {24, PictureTop, 176, 59}, pixels)) {
        return 0;
    }
    int best = 0;
    int bestCount = 40;
    for (int slot = 1; slot <= 4; ++slot) {
        int count = 0;
        for (int y = 0; y < 59; ++y) {
            for (int x = 0; x < 44; ++x) {
                const unsigned rgb = pixels.Rgb(SlotLeft[slot] - 24 + x, y);
                if ((rgb >> 16) > 200 && ((rgb >> 8) & 0xFF) < 80 && (rgb & 0xFF) < 80) {
                    ++count;
                }
            }
        }
        if (count > bestCount) {
            best = slot;
            bestCount = count;
        }
    }
    return best;
}

// Game 1: at every fire, presses the arrows that bring the slider over it and
// times the last press, from the XTest request to the first damage of the
// water picture.
Latency InputLatency(Session& session, const std::string& program, int fires, double idleSeconds) {
    Latency result;
    const Window game = OpenGame(session, program, Game1, idleSeconds, result.before);

    constexpr ClientPoint time = PointNamed("game1.time");
    constexpr ClientPoint startButton = PointNamed("game1.start");
    session.TypeInto(game, time.x, time.y, "500");
    const auto start = [&] {
        session.Click(game, startButton.x, startButton.y);
        session.MovePointer(game, Game1.restX, Game1.restY);
    };
    start();
    int position = 1;
    const Rect pictures{24, PictureTop, 176, 59};
    const Rect slider{33, 69, 155, 31};
    std::size_t next = session.DamageCount();
    while (static_cast<int>(result.ms.size()) < fires) {
        const long index = session.WaitDamage(game, pictures, next, 2000);
        if (index < 0) {
            Fail("game 1: no fire came");
        }
        session.Settle(15);
        next = session.DamageCount();
        const int slot = FireSlot(session, game);
        if (slot == 0 || slot == position) {
            continue;
        }
        const KeySym arrow = slot > position ? XK_Right : XK_Left;
        for (int step = std::abs(slot - position); step > 1; --step) {
            const std::size_t mark = session.DamageCount();
            session.KeyDown(arrow);
            session.KeyUp(arrow);
            session.WaitDamage(game, slider, mark, 200);
            session.Settle(5);
        }
        const Rect water{SlotLeft[slot], PictureTop, 40, 54};
        const std::size_t mark = session.DamageCount();
        const double pressed = NowMs();
        session.KeyDown(arrow);
        const long painted = session.WaitDamage(game, water, mark, 400);
        session.KeyUp(arrow);
        session.Settle(10);
        next = session.DamageCount();
        if (painted < 0 || FireSlot(session, game) != 0) {
            // Missed the fire; the next tick ends the game: start another.
            ++result.lostGames;
            session.Pump(600);
            start();
            position = 1;
            next = session.DamageCount();
            continue;
        }
        result.ms.push_back(session.Damage()[static_cast<std::size_t>(painted)].ms - pressed);
        position = slot;
    }
    // No move to the next fire: the tick after it ends the game.
    result.after = IdleAfterGame(session, 1200, idleSeconds);
    return result;
}
// Alternating runs of both programs, after one warm-up run of each that fills
// the file and font caches.
StartupFigures StartupRuns(Session& session, const std::string& pyrlax, const std::string& bare,
                           int runs) {
    StartOnce(session, pyrlax);
    StartOnce(session, bare);
    StartupFigures figures;
    Startup& p = figures.pyrlax;
    Startup& b = figures.bare;
    for (int i = 0; i < runs; ++i) {
        for (int which = 0; which < 2; ++which) {
            const bool first = (which == 0) == (i % 2 == 0);
            Startup& into = first ? p : b;
            const StartupRun run = StartOnce(session, first ? pyrlax : bare);
            into.map.push_back(run.mapMs);
            into.paint.push_back(run.paintMs);
            into.rss.push_back(run.maxRssKiB / 1024.0);
            into.cpu.push_back(run.cpuMs);
        }
        std::fprintf(stderr, "start-up run %d/%d: pyrlax %.1f ms, bare %.1f ms\n", i + 1, runs,
                     p.paint.back(), b.paint.back());
    }
    WriteRaw("startup_paint_pyrlax", p.paint);
    WriteRaw("startup_paint_bare", b.paint);
    WriteRaw("startup_map_pyrlax", p.map);
    WriteRaw("startup_map_bare", b.map);
    WriteRaw("maxrss_pyrlax", p.rss);
    WriteRaw("maxrss_bare", b.rss);
    WriteRaw("startup_cpu_pyrlax", p.cpu);
    WriteRaw("startup_cpu_bare", b.cpu);
    return figures;
}
int Run(int argc, char* argv[]) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc < 4 || (mode != "all" && mode != "startup" && mode != "open" && mode != "clock")) {
        std::fprintf(stderr,
                     "usage: %s all|startup|open|clock PYRLAX BARE [RUNS]\n"
                     "  all      every measurement, one table\n"
                     "  startup  only the start-up time and peak memory rows\n"
                     "  open     only the rows of opening windows from the menu\n"
                     "  clock    only the game clock rows\n",
                     argv[0]);
        return 2;
    }
    const std::string pyrlax = argv[2];
    const std::string bare = argv[3];
    const int runs = argc > 4 ? std::atoi(argv[4]) : 21;
    const double idleSeconds = 10;
    const int ticks = 300;
    const int fires = 60;

    const int launches = std::max(3, runs / 3);
    const int again = 3;

    // Both programs start with no session bus. Where none is named, pyrlax
    // names an unreachable one itself, but the bare program's libdbus would
    // autolaunch a bus daemon for Qt's accessibility bridge, which outlives
    // the run, and connect to it at every start.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);

    Session session;
    if (mode == "open") {
        const Opening opening = OpenWindows(session, pyrlax, launches, again);
        PrintHeader();
        PrintOpeningRows(opening, launches, again);
        return 0;
    }
    if (mode == "clock") {
        SleepFloor sleeper;
        sleeper.Start(ticks + 60);
        const Clock clock = GameClock(session, pyrlax, ticks, 1);
        const std::vector<double> sleepLateness = sleeper.Finish();
        WriteRaw("clock_periods", clock.periods);
        const Clock bareClock = BareClock(session, bare, ticks);
        WriteRaw("clock_periods_bare", bareClock.periods);
        PrintHeader();
        PrintClockRows(clock, bareClock, sleepLateness, ticks);
        return 0;
    }
    const StartupFigures startup = StartupRuns(session, pyrlax, bare, runs);
    if (mode == "startup") {
        PrintHeader();
        PrintStartupRows(startup, runs);
        return 0;
    }

    std::fprintf(stderr, "idle at the menu\n");
    const IdleCost menuIdle = IdleAtMenu(session, pyrlax, "Pyrlax", idleSeconds);
    const IdleCost bareIdle = IdleAtMenu(session, bare, "bare", idleSeconds);
    std::fprintf(stderr, "opening windows\n");
    const Opening opening = OpenWindows(session, pyrlax, launches, again);
    std::fprintf(stderr, "game clock\n");
    SleepFloor sleeper;
    sleeper.Start(ticks + 200); // covers the clock run and its start
    const Clock clock = GameClock(session, pyrlax, ticks, idleSeconds);
    const std::vector<double> sleepLateness = sleeper.Finish();
    WriteRaw("sleep_lateness", sleepLateness);
    WriteRaw("clock_periods", clock.periods);
    std::fprintf(stderr, "bare clock\n");
    const Clock bareClock = BareClock(session, bare, ticks);
    WriteRaw("clock_periods_bare", bareClock.periods);
    std::fprintf(stderr, "input latency\n");
    const Latency latency = InputLatency(session, pyrlax, fires, idleSeconds);
    WriteRaw("latency", latency.ms);

    PrintHeader();
    PrintStartupRows(startup, runs);
    PrintMenuIdleRow(menuIdle, bareIdle, idleSeconds);
    PrintOpeningRows(opening, launches, again);
    PrintGameIdleRows(clock, latency, idleSeconds);
    PrintClockRows(clock, bareClock, sleepLateness, ticks);
    PrintLatencyRows(latency);
    return 0;
}

} // namespace
} // namespace bench

int main(int argc, char* argv[]) {
    try {
        return bench::Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "observer: %s\n", error.what());
        return 1;
    }
}

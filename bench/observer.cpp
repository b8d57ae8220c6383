// The benchmarks' observer: an X client on the same server as the program it
// measures. It launches the program itself (so it can stamp the exec and read
// the child's rusage from wait4), watches the program's windows for map and
// XDamage events, stamps each with CLOCK_MONOTONIC, reads pixels back with
// XGetImage, drives the program with XTest and samples /proc for CPU time and
// context switches. `observer all PYRLAX BARE` runs every measurement and
// prints one Markdown table; the raw samples go to $BENCH_RAW if it is set.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

// ---------------------------------------------------------------- statistics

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

// --------------------------------------------------------------------- /proc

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

struct IdleCost {
    double seconds = 0;
    double cpuMsTicks = 0; // from utime + stime
    double cpuMs = 0;      // from schedstat
    long long wakeups = 0; // context switches of all threads
    int repaints = 0;      // damage events on the program's windows
    std::string perThread;
};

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

// ----------------------------------------------------------------- X session

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Intersects(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

struct Tracked {
    bool mapped = false;
    int width = 0;
    int height = 0;
    int owner = -1; // _NET_WM_PID once known, 0 when the window has none
    std::string name;
};

struct DamageStamp {
    double ms;
    Window window;
    Rect area;
};

int IgnoreXErrors(Display* /*display*/, XErrorEvent* /*error*/) {
    // Windows come and go while we look at them; a request about one that has
    // just gone fails harmlessly.
    return 0;
}

class Session {
public:
    Session() {
        display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            Fail("cannot open the X display");
        }
        XSetErrorHandler(IgnoreXErrors);
        root = DefaultRootWindow(display);
        int error = 0;
        int major = 0;
        int minor = 0;
        if (!XDamageQueryExtension(display, &damageEvent, &error) ||
            !XDamageQueryVersion(display, &major, &minor)) {
            Fail("the X server has no DAMAGE extension");
        }
        int event = 0;
        if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
            Fail("the X server has no XTEST extension");
        }
        XSelectInput(display, root, SubstructureNotifyMask);
        netWmPid = XInternAtom(display, "_NET_WM_PID", False);
        netWmName = XInternAtom(display, "_NET_WM_NAME", False);
        utf8 = XInternAtom(display, "UTF8_STRING", False);
        shared = static_cast<double*>(mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE,
                                           MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        XSync(display, False);
    }

    ~Session() {
        Stop();
        XCloseDisplay(display);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Forks and execs the program; the child stamps the moment just before
    // its execve.
    void Launch(const std::string& program, const std::vector<std::string>& arguments = {}) {
        windows.clear();
        damage.clear();
        firstMapMs = NAN;
        firstPaintMs = NAN;
        XSync(display, False);
        *shared = NAN;
        child = fork();
        if (child < 0) {
            Fail("fork failed");
        }
        if (child == 0) {
            dup2(2, 1); // keep the observer's standard output for results
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            timespec ts{};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            *shared = static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
            execv(program.c_str(), argv.data());
            _exit(127);
        }
    }

    double ExecMs() const { return *shared; }
    pid_t Child() const { return child; }

    // Ends the child and returns what it used, from wait4.
    rusage Stop() {
        rusage usage{};
        if (child <= 0) {
            return usage;
        }
        kill(child, SIGTERM);
        int status = 0;
        wait4(child, &status, 0, &usage);
        child = -1;
        return usage;
    }

    // Handles events until `done` holds or `timeoutMs` have passed; returns
    // whether `done` held.
    bool Pump(
        double timeoutMs, const std::function<bool()>& done = [] { return false; }) {
        const double deadline = NowMs() + timeoutMs;
        for (;;) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                Handle(event, NowMs());
                if (done()) {
                    return true;
                }
            }
            if (done()) {
                return true;
            }
            const double left = deadline - NowMs();
            if (left <= 0) {
                return false;
            }
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::ceil(left)));
        }
    }

    // Waits until the program's windows have not been repainted or moved for
    // `quietMs`.
    void Settle(double quietMs, double timeoutMs = 3000) {
        const double deadline = NowMs() + timeoutMs;
        while (NowMs() < deadline) {
            const double mark = lastActivityMs;
            Pump(quietMs);
            if (lastActivityMs == mark) {
                return;
            }
        }
    }

    // The mapped window of the program with this title.
    Window WaitWindow(const std::string& title, double timeoutMs = 10000) {
        Window found = None;
        Pump(timeoutMs, [&] {
            for (auto& [id, w] : windows) {
                if (w.mapped && w.owner == child && Name(id) == title) {
                    found = id;
                    return true;
                }
            }
            return false;
        });
        if (found == None) {
            Fail("window \"" + title + "\" did not appear");
        }
        return found;
    }

    double FirstMapMs() const { return firstMapMs; }
    double FirstPaintMs() const { return firstPaintMs; }
    const std::vector<DamageStamp>& Damage() const { return damage; }
    std::size_t DamageCount() const { return damage.size(); }

    // Index of the first damage stamp at or after `from` on `window` that
    // meets `area`, waiting up to `timeoutMs`; -1 when none came.
    long WaitDamage(Window window, const Rect& area, std::size_t from, double timeoutMs) {
        long index = -1;
        std::size_t next = from;
        Pump(timeoutMs, [&] {
            for (; next < damage.size(); ++next) {
                if (damage[next].window == window && damage[next].area.Intersects(area)) {
                    index = static_cast<long>(next);
                    return true;
                }
            }
            return false;
        });
        return index;
    }

    // The moment the damage since index `from` on a mapped window of the
    // program titled `title` has covered (nearly) the whole of it, waiting up
    // to `timeoutMs`; NAN when it was not covered in time. A first paint may
    // reach the server as several rectangles.
    double WaitWholePaint(const std::string& title, std::size_t from, double timeoutMs) {
        double stamp = NAN;
        std::size_t next = from;
        Window target = None;
        int width = 0;
        int height = 0;
        long covered = 0;
        std::vector<bool> painted;
        Pump(timeoutMs, [&] {
            for (; next < damage.size(); ++next) {
                const DamageStamp& d = damage[next];
                if (target == None && windows[d.window].mapped && Name(d.window) == title) {
                    // The size read once: a resize can come before we listen.
                    XWindowAttributes attributes{};
                    XGetWindowAttributes(display, d.window, &attributes);
                    target = d.window;
                    width = attributes.width;
                    height = attributes.height;
                    painted.assign(static_cast<std::size_t>(width * height), false);
                }
                if (d.window != target) {
                    continue;
                }
                for (int y = std::max(0, d.area.y); y < std::min(height, d.area.y + d.area.h);
                     ++y) {
                    for (int x = std::max(0, d.area.x); x < std::min(width, d.area.x + d.area.w);
                         ++x) {
                        const auto at = static_cast<std::size_t>(y * width + x);
                        if (!painted[at]) {
                            painted[at] = true;
                            ++covered;
                        }
                    }
                }
                if (10L * covered >= 9L * width * height) {
                    stamp = d.ms;
                    return true;
                }
            }
            return false;
        });
        return stamp;
    }

    // ---- input through XTest, at client coordinates of a window

    // Clicks like Click() and returns the moment the release was sent.
    double ClickStamped(Window window, int x, int y) {
        MovePointer(window, x, y);
        Pump(30);
        XTestFakeButtonEvent(display, 1, True, 0);
        XFlush(display);
        Pump(10);
        XTestFakeButtonEvent(display, 1, False, 0);
        XFlush(display);
        return NowMs();
    }

    void MovePointer(Window window, int x, int y) {
        int rx = 0;
        int ry = 0;
        Window unused = None;
        XTranslateCoordinates(display, window, root, x, y, &rx, &ry, &unused);
        XTestFakeMotionEvent(display, -1, rx, ry, 0);
        XFlush(display);
    }

    void Click(Window window, int x, int y) {
        MovePointer(window, x, y);
        Pump(30);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XFlush(display);
        Pump(30);
    }

    void KeyDown(KeySym sym) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), True, 0);
        XFlush(display);
    }

    void KeyUp(KeySym sym) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), False, 0);
        XFlush(display);
    }

    void Key(KeySym sym) {
        KeyDown(sym);
        KeyUp(sym);
        Pump(10);
    }

    // Replaces the text of the edit field at (x, y) with `text`.
    void TypeInto(Window window, int x, int y, const std::string& text) {
        Click(window, x, y);
        Key(XK_End);
        for (int i = 0; i < 8; ++i) {
            Key(XK_BackSpace);
        }
        for (char c : text) {
            Key(static_cast<KeySym>(XK_0 + (c - '0')));
        }
    }

    // ---- reading the screen back

    struct Pixels {
        XImage* image = nullptr;
        Pixels() = default;
        Pixels(const Pixels&) = delete;
        Pixels& operator=(const Pixels&) = delete;
        ~Pixels() {
            if (image != nullptr) {
                XDestroyImage(image);
            }
        }
        // 0xRRGGBB of a pixel of the grabbed rectangle.
        unsigned Rgb(int x, int y) const {
            const unsigned long pixel = XGetPixel(image, x, y);
            return Channel(pixel, image->red_mask) << 16 | Channel(pixel, image->green_mask) << 8 |
                   Channel(pixel, image->blue_mask);
        }
        static unsigned Channel(unsigned long pixel, unsigned long mask) {
            if (mask == 0) {
                return 0;
            }
            int shift = 0;
            while (((mask >> shift) & 1UL) == 0) {
                ++shift;
            }
            const unsigned long max = mask >> shift;
            return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / max);
        }
    };

    bool Grab(Window window, const Rect& area, Pixels& pixels) {
        pixels.image = XGetImage(display, window, area.x, area.y, static_cast<unsigned>(area.w),
                                 static_cast<unsigned>(area.h), AllPlanes, ZPixmap);
        return pixels.image != nullptr;
    }

private:
    // Writes what the window shows now as a PPM picture (for checking by eye
    // what the first damage event stands for).
    void SaveWindow(Window id, const char* path) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, id, &attributes) == 0) {
            return;
        }
        Pixels pixels;
        if (!Grab(id, {0, 0, attributes.width, attributes.height}, pixels)) {
            return;
        }
        std::FILE* out = std::fopen(path, "wb");
        if (out == nullptr) {
            return;
        }
        std::fprintf(out, "P6\n%d %d\n255\n", attributes.width, attributes.height);
        for (int y = 0; y < attributes.height; ++y) {
            for (int x = 0; x < attributes.width; ++x) {
                const unsigned rgb = pixels.Rgb(x, y);
                const unsigned char bytes[3] = {static_cast<unsigned char>(rgb >> 16),
                                                static_cast<unsigned char>(rgb >> 8),
                                                static_cast<unsigned char>(rgb)};
                std::fwrite(bytes, 1, 3, out);
            }
        }
        std::fclose(out);
    }

    std::string Name(Window id) {
        Tracked& w = windows[id];
        if (w.name.empty()) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, id, netWmName, 0, 256, False, utf8, &type, &format,
                                   &count, &after, &data) == Success &&
                data != nullptr) {
                w.name.assign(reinterpret_cast<char*>(data), count);
                XFree(data);
            }
        }
        return w.name;
    }

    int Owner(Window id) {
        Tracked& w = windows[id];
        if (w.owner < 0) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, id, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                                   &count, &after, &data) == Success &&
                data != nullptr && count == 1) {
                w.owner = static_cast<int>(*reinterpret_cast<unsigned long*>(data));
            } else if (w.mapped) {
                w.owner = 0; // a mapped window without one is not the program's
            }
            if (data != nullptr) {
                XFree(data);
            }
        }
        return w.owner;
    }

    void Handle(const XEvent& event, double stamp) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            const Window id = event.xcreatewindow.window;
            XSelectInput(display, id, StructureNotifyMask);
            XDamageCreate(display, id, XDamageReportRawRectangles);
            windows[id] = Tracked{};
            windows[id].width = event.xcreatewindow.width;
            windows[id].height = event.xcreatewindow.height;
        } else if (event.type == MapNotify && windows.count(event.xmap.window) != 0 &&
                   event.xmap.event == event.xmap.window) {
            const Window id = event.xmap.window;
            windows[id].mapped = true;
            if (trace) {
                std::fprintf(stderr, "%9.3f map 0x%lx owner %d \"%s\"\n", stamp - *shared, id,
                             Owner(id), Name(id).c_str());
            }
            if (Owner(id) == child) {
                lastActivityMs = stamp;
                if (std::isnan(firstMapMs)) {
                    firstMapMs = stamp;
                }
            }
        } else if (event.type == UnmapNotify && windows.count(event.xunmap.window) != 0) {
            windows[event.xunmap.window].mapped = false;
        } else if (event.type == ConfigureNotify && windows.count(event.xconfigure.window) != 0 &&
                   event.xconfigure.event == event.xconfigure.window) {
            Tracked& w = windows[event.xconfigure.window];
            w.width = event.xconfigure.width;
            w.height = event.xconfigure.height;
            if (Owner(event.xconfigure.window) == child) {
                lastActivityMs = stamp;
            }
        } else if (event.type == DestroyNotify) {
            windows.erase(event.xdestroywindow.window);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (windows.count(notify.drawable) != 0 && Owner(notify.drawable) == child) {
                lastActivityMs = stamp;
                // The first paint is the first flush of (nearly) the whole
                // window; slivers the server reports while the window
                // manager sizes the window come earlier and show nothing.
                const Tracked& w = windows[notify.drawable];
                const bool whole =
                    10L * notify.area.width * notify.area.height >= 9L * w.width * w.height;
                if (std::isnan(firstPaintMs) && whole) {
                    firstPaintMs = stamp;
                    if (const char* shot = std::getenv("BENCH_FIRST_PAINT_SHOT")) {
                        SaveWindow(notify.drawable, shot);
                    }
                }
                if (trace) {
                    std::fprintf(stderr, "%9.3f damage 0x%lx %d,%d %dx%d\n", stamp - *shared,
                                 notify.drawable, notify.area.x, notify.area.y, notify.area.width,
                                 notify.area.height);
                }
                damage.push_back(
                    {stamp,
                     notify.drawable,
                     {notify.area.x, notify.area.y, notify.area.width, notify.area.height}});
            }
        }
    }

    Display* display = nullptr;
    Window root = None;
    int damageEvent = 0;
    Atom netWmPid = None;
    Atom netWmName = None;
    Atom utf8 = None;
    double* shared = nullptr;
    pid_t child = -1;
    std::map<Window, Tracked> windows;
    std::vector<DamageStamp> damage;
    double firstMapMs = NAN;
    double firstPaintMs = NAN;
    double lastActivityMs = 0;
    bool trace = std::getenv("BENCH_TRACE") != nullptr;
};

// -------------------------------------------------------------- measurements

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

struct Startup {
    std::vector<double> map, paint, rss, cpu;
};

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

// Menu button centres, client pixels of Form1.
constexpr int kGame0ButtonX = 8 + 60, kGame0ButtonY = 16 + 20;
constexpr int kGame1ButtonX = 8 + 60, kGame1ButtonY = 80 + 20;

Window OpenGame(Session& session, int x, int y, const std::string& title) {
    const Window menu = session.WaitWindow("Pyrlax");
    session.Settle(300);
    session.Click(menu, x, y);
    const Window game = session.WaitWindow(title);
    session.Settle(300);
    return game;
}

// The five menu buttons: centre in the menu, the window it opens, that
// window's closing button.
struct MenuTarget {
    int x, y;
    const char* title;
    int closeX, closeY;
};
constexpr MenuTarget kMenuTargets[] = {
    {kGame0ButtonX, kGame0ButtonY, "0", 124, 116},
    {kGame1ButtonX, kGame1ButtonY, "1", 149, 196},
    {364, 36, "О программе", 272, 135},
    {364, 100, "Справка", 149, 217},
    {364, 164, "Полезная информация", 176, 148},
};

struct Opening {
    std::vector<double> first, later; // click → opened window painted (ms)
};

// In each of `launches` fresh runs of the program, every menu button is
// clicked once (the window's first open, which builds it) and then `again`
// more times; each click is timed from the release of the mouse button to the
// first paint of (nearly) the whole opened window.
Opening OpenWindows(Session& session, const std::string& program, int launches, int again) {
    Opening result;
    for (int launch = 0; launch < launches; ++launch) {
        session.Launch(program);
        for (int round = 0; round <= again; ++round) {
            for (const MenuTarget& target : kMenuTargets) {
                const Window menu = session.WaitWindow("Pyrlax");
                session.Settle(200);
                const std::size_t from = session.DamageCount();
                const double clicked = session.ClickStamped(menu, target.x, target.y);
                const double painted = session.WaitWholePaint(target.title, from, 5000);
                if (std::isnan(painted)) {
                    Fail(std::string("window \"") + target.title + "\" was not painted");
                }
                (round == 0 ? result.first : result.later).push_back(painted - clicked);
                const Window opened = session.WaitWindow(target.title);
                session.Settle(200);
                session.Click(opened, target.closeX, target.closeY);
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

struct Clock {
    std::vector<double> periods;
    double drift = NAN;    // from the fitted rhythm
    double endToEnd = NAN; // last stamp − first stamp − ticks × 100
    IdleCost before, after;
};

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
// absolute 100 ms deadlines with clock_nanosleep, nothing else.
class SleepFloor {
public:
    void Start(int ticks) {
        worker = std::thread([this, ticks] {
            timespec next{};
            clock_gettime(CLOCK_MONOTONIC, &next);
            for (int i = 0; i < ticks; ++i) {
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
    std::vector<double> lateness;
};

// Game 0 at 100 ms: stamps the first repaint of the lamp at every tick and
// answers each fire with its digit so that the game goes on.
Clock GameClock(Session& session, const std::string& program, int ticks, double idleSeconds) {
    Clock result;
    session.Launch(program);
    const Window game = OpenGame(session, kGame0ButtonX, kGame0ButtonY, "0");
    session.MovePointer(game, 250, 160);
    session.Settle(300);
    result.before = MeasureIdle(session, idleSeconds);

    session.TypeInto(game, 8 + 30, 104 + 15, "100");
    session.Click(game, 168 + 36, 8 + 16);
    session.MovePointer(game, 250, 160);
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
    session.Pump(400);
    session.Settle(300);
    session.Pump(1000);
    result.after = MeasureIdle(session, idleSeconds);
    session.Stop();
    session.Pump(150);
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

struct Latency {
    std::vector<double> ms;
    int lostGames = 0;
    IdleCost before, after;
};

constexpr int kSlotLeft[5] = {0, 24, 68, 112, 156};
constexpr int kPictureTop = 96;

// Which slot shows the fire (pure red), 0 for none.
int FireSlot(Session& session, Window game) {
    Session::Pixels pixels;
    if (!session.Grab(game, {24, kPictureTop, 176, 59}, pixels)) {
        return 0;
    }
    int best = 0;
    int bestCount = 40;
    for (int slot = 1; slot <= 4; ++slot) {
        int count = 0;
        for (int y = 0; y < 59; ++y) {
            for (int x = 0; x < 44; ++x) {
                const unsigned rgb = pixels.Rgb(kSlotLeft[slot] - 24 + x, y);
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
    session.Launch(program);
    const Window game = OpenGame(session, kGame1ButtonX, kGame1ButtonY, "1");
    session.MovePointer(game, 210, 230);
    session.Settle(300);
    result.before = MeasureIdle(session, idleSeconds);

    session.TypeInto(game, 16 + 25, 40 + 11, "500");
    const auto start = [&] {
        session.Click(game, 24 + 37, 184 + 12);
        session.MovePointer(game, 210, 230);
    };
    start();
    int position = 1;
    const Rect pictures{24, kPictureTop, 176, 59};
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
        const Rect water{kSlotLeft[slot], kPictureTop, 40, 54};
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
    session.Pump(1200);
    session.Settle(300);
    session.Pump(1000);
    result.after = MeasureIdle(session, idleSeconds);
    session.Stop();
    session.Pump(150);
    return result;
}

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

// ------------------------------------------------------------------- report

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

struct StartupFigures {
    Startup pyrlax, bare;
};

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

void PrintHeader() {
    std::printf("| figure | pyrlax | bare Qt | ratio | target | |\n");
    std::printf("|---|---:|---:|---:|---|---|\n");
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
    std::printf("| idle at the menu, %.0f s | %s | %s | | 0 wake-ups, 0 CPU | %s |\n", idleSeconds,
                IdleCell(menuIdle).c_str(), IdleCell(bareIdle).c_str(),
                Verdict(menuIdle.wakeups == 0 && menuIdle.cpuMsTicks == 0).c_str());
    PrintOpeningRows(opening, launches, again);
    std::printf("| idle in game 0, before a game (time box focused), %.0f s | %s%s | | | "
                "the cursor's blink only | |\n",
                idleSeconds, IdleCell(clock.before).c_str(), Threads(clock.before).c_str());
    std::printf("| idle in game 0, after a game, %.0f s | %s%s | | | the cursor's blink only | "
                "%s |\n",
                idleSeconds, IdleCell(clock.after).c_str(), Threads(clock.after).c_str(),
                Verdict(clock.after.wakeups == 0).c_str());
    std::printf("| idle in game 1, before a game, %.0f s | %s%s | | | the cursor's blink only | "
                "%s |\n",
                idleSeconds, IdleCell(latency.before).c_str(), Threads(latency.before).c_str(),
                Verdict(latency.before.wakeups == 0).c_str());
    std::printf("| idle in game 1, after a game, %.0f s | %s%s | | | the cursor's blink only | "
                "%s |\n",
                idleSeconds, IdleCell(latency.after).c_str(), Threads(latency.after).c_str(),
                Verdict(latency.after.wakeups == 0).c_str());
    PrintClockRows(clock, bareClock, sleepLateness, ticks);
    std::printf("| key → water painted (game 1), %zu fires: median (ms) | %s | | | ≤ 16 | %s |\n",
                latency.ms.size(), Fixed(Median(latency.ms), 2).c_str(),
                Verdict(Median(latency.ms) <= 16).c_str());
    std::printf("| key → water painted: p99 (ms) | %s | | | | |\n",
                Fixed(Quantile(latency.ms, 0.99), 2).c_str());
    if (latency.lostGames != 0) {
        std::printf("\n(%d fire(s) missed by the observer; a new game was started each time.)\n",
                    latency.lostGames);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "observer: %s\n", error.what());
        return 1;
    }
}

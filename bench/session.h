// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The observer's X session: a client on the same server as the program it
// measures. It launches the program itself (so it can stamp the exec and read
// the child's rusage from wait4), watches the program's windows for map and
// XDamage events, stamps each with CLOCK_MONOTONIC, drives the program with
// XTest and reads pixels back with XGetImage.

#include <X11/Xlib.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// CLOCK_MONOTONIC in milliseconds.
double NowMs();

[[noreturn]] void Fail(const std::string& message);

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Intersects(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

struct DamageStamp {
    double ms;
    Window window;
    Rect area;
};

class Session {
public:
    Session();
    ~Session();

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Forks and execs the program; the child stamps the moment just before
    // its execve.
    void Launch(const std::string& program, const std::vector<std::string>& arguments = {});

    double ExecMs() const { return *shared; }
    pid_t Child() const { return child; }

    // Ends the child and returns what it used, from wait4.
    rusage Stop();

    // Handles events until `done` holds or `timeoutMs` have passed; returns
    // whether `done` held.
    bool Pump(
        double timeoutMs, const std::function<bool()>& done = [] { return false; });

    // Waits until the program's windows have not been repainted or moved for
    // `quietMs`.
    void Settle(double quietMs, double timeoutMs = 3000);

    // The mapped window of the program with this title.
    Window WaitWindow(const std::string& title, double timeoutMs = 10000);

    double FirstMapMs() const { return firstMapMs; }
    double FirstPaintMs() const { return firstPaintMs; }
    const std::vector<DamageStamp>& Damage() const { return damage; }
    std::size_t DamageCount() const { return damage.size(); }

    // Index of the first damage stamp at or after `from` on `window` that
    // meets `area`, waiting up to `timeoutMs`; -1 when none came.
    long WaitDamage(Window window, const Rect& area, std::size_t from, double timeoutMs);

    // The moment the damage since index `from` on a mapped window of the
    // program titled `title` has covered (nearly) the whole of it, waiting up
    // to `timeoutMs`; NAN when it was not covered in time. A first paint may
    // reach the server as several rectangles.
    double WaitWholePaint(const std::string& title, std::size_t from, double timeoutMs);

    // ---- input through XTest, at client coordinates of a window

    // Clicks like Click() and returns the moment the release was sent.
    double ClickStamped(Window window, int x, int y);
    void MovePointer(Window window, int x, int y);
    void Click(Window window, int x, int y);
    void KeyDown(KeySym sym);
    void KeyUp(KeySym sym);
    void Key(KeySym sym);
    // Replaces the text of the edit field at (x, y) with `text`.
    void TypeInto(Window window, int x, int y, const std::string& text);

    // ---- reading the screen back

    struct Pixels {
        XImage* image = nullptr;
        Pixels() = default;
        Pixels(const Pixels&) = delete;
        Pixels& operator=(const Pixels&) = delete;
        ~Pixels();
        // 0xRRGGBB of a pixel of the grabbed rectangle.
        unsigned Rgb(int x, int y) const;
    };

    bool Grab(Window window, const Rect& area, Pixels& pixels);

private:
    struct Tracked {
        bool mapped = false;
        int width = 0;
        int height = 0;
        int owner = -1; // _NET_WM_PID once known, 0 when the window has none
        std::string name;
    };

    // Writes what the window shows now as a PPM picture (for checking by eye
    // what the first damage event stands for).
    void SaveWindow(Window id, const char* path);
    std::string Name(Window id);
    int Owner(Window id);
    void Handle(const XEvent& event, double stamp);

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

} // namespace bench

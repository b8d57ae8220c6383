// SPDX-License-Identifier: GPL-3.0-or-later
#include "session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace bench {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

namespace {

int IgnoreXErrors(Display* /*display*/, XErrorEvent* /*error*/) {
    // Windows come and go while we look at them; a request about one that has
    // just gone fails harmlessly.
    return 0;
}

unsigned Channel(unsigned long pixel, unsigned long mask) {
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

} // namespace

Session::Pixels::~Pixels() {
    if (image != nullptr) {
        XDestroyImage(image);
    }
}

unsigned Session::Pixels::Rgb(int x, int y) const {
    const unsigned long pixel = XGetPixel(image, x, y);
    return Channel(pixel, image->red_mask) << 16 | Channel(pixel, image->green_mask) << 8 |
           Channel(pixel, image->blue_mask);
}

Session::Session() {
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
    shared = static_cast<double*>(
        mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    XSync(display, False);
}

Session::~Session() {
    Stop();
    XCloseDisplay(display);
}

void Session::Launch(const std::string& program, const std::vector<std::string>& arguments) {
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
        *shared = NowMs();
        execv(program.c_str(), argv.data());
        _exit(127);
    }
}

rusage Session::Stop() {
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

bool Session::Pump(double timeoutMs, const std::function<bool()>& done) {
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

void Session::Settle(double quietMs, double timeoutMs) {
    const double deadline = NowMs() + timeoutMs;
    while (NowMs() < deadline) {
        const double mark = lastActivityMs;
        Pump(quietMs);
        if (lastActivityMs == mark) {
            return;
        }
    }
}

Window Session::WaitWindow(const std::string& title, double timeoutMs) {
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

long Session::WaitDamage(Window window, const Rect& area, std::size_t from, double timeoutMs) {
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

double Session::WaitWholePaint(const std::string& title, std::size_t from, double timeoutMs) {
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
            for (int y = std::max(0, d.area.y); y < std::min(height, d.area.y + d.area.h); ++y) {
                for (int x = std::max(0, d.area.x); x < std::min(width, d.area.x + d.area.w); ++x) {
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

double Session::ClickStamped(Window window, int x, int y) {
    MovePointer(window, x, y);
    Pump(30);
    XTestFakeButtonEvent(display, 1, True, 0);
    XFlush(display);
    Pump(10);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
    return NowMs();
}

void Session::MovePointer(Window window, int x, int y) {
    int rx = 0;
    int ry = 0;
    Window unused = None;
    XTranslateCoordinates(display, window, root, x, y, &rx, &ry, &unused);
    XTestFakeMotionEvent(display, -1, rx, ry, 0);
    XFlush(display);
}

void Session::Click(Window window, int x, int y) {
    MovePointer(window, x, y);
    Pump(30);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
    Pump(30);
}

void Session::KeyDown(KeySym sym) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), True, 0);
    XFlush(display);
}

void Session::KeyUp(KeySym sym) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), False, 0);
    XFlush(display);
}

void Session::Key(KeySym sym) {
    KeyDown(sym);
    KeyUp(sym);
    Pump(10);
}

void Session::TypeInto(Window window, int x, int y, const std::string& text) {
    Click(window, x, y);
    Key(XK_End);
    for (int i = 0; i < 8; ++i) {
        Key(XK_BackSpace);
    }
    for (char c : text) {
        Key(static_cast<KeySym>(XK_0 + (c - '0')));
    }
}

bool Session::Grab(Window window, const Rect& area, Pixels& pixels) {
    pixels.image = XGetImage(display, window, area.x, area.y, static_cast<unsigned>(area.w),
                             static_cast<unsigned>(area.h), AllPlanes, ZPixmap);
    return pixels.image != nullptr;
}

void Session::SaveWindow(Window id, const char* path) {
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

std::string Session::Name(Window id) {
    Tracked& w = windows[id];
    if (w.name.empty()) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, id, netWmName, 0, 256, False, utf8, &type, &format, &count,
                               &after, &data) == Success &&
            data != nullptr) {
            w.name.assign(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
    }
    return w.name;
}

int Session::Owner(Window id) {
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

void Session::Handle(const XEvent& event, double stamp) {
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

} // namespace bench

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The menu is built at start-up; every other window is built the first time
// any code reaches it (to show it, or to read or change one of its controls)
// and then lives until DestroyForms(). Nothing a player can see depends on
// when: the window is built hidden, from its layout, with its pictures and its
// creation handler, exactly as it would have been at start-up, and it first
// shows at its stored place and size. What does not belong to a window (the
// seeding of the random source, the games' state) is there from the start.
//
// Code reaches such a window as it would a plain pointer (Form2->Show()), so
// no handler ever asks whether it exists yet.
template <class Window> class BuiltOnFirstUse {
public:
    constexpr BuiltOnFirstUse() = default;
    BuiltOnFirstUse(const BuiltOnFirstUse&) = delete;
    BuiltOnFirstUse& operator=(const BuiltOnFirstUse&) = delete;

    // Building on first use does not change what the handle stands for, so
    // even a const handle builds.
    Window* get() const {
        if (window == nullptr) {
            window = new Window;
        }
        return window;
    }
    Window* operator->() const { return get(); }
    operator Window*() const { return get(); }

    // Deletes the window, if it was built; the next use builds it afresh.
    void destroy() {
        delete window;
        window = nullptr;
    }

private:
    mutable Window* window = nullptr;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/form.h"

// Every window is built the first time any code reaches it (the menu at
// start-up, the others to show them, or to read or change one of their
// controls) and then lives until DestroyForms(). Nothing a player can see
// depends on when: the window is built hidden, from its layout, with its
// pictures and its creation handler, exactly as it would have been at
// start-up, and it first shows at its stored place and size. What does not
// belong to a window (the seeding of the random source, the games' state) is
// there from the start.
//
// FormOnFirstUse is the handle of one window, whatever its class; the list of
// every window (Forms(), app/startup.h) holds these.
class FormOnFirstUse {
public:
    FormOnFirstUse(const FormOnFirstUse&) = delete;
    FormOnFirstUse& operator=(const FormOnFirstUse&) = delete;

    // Building on first use does not change what the handle stands for, so
    // even a const handle builds.
    Form* get() const {
        if (window == nullptr) {
            window = build();
        }
        return window;
    }

    // Deletes the window, if it was built; the next use builds it afresh.
    void destroy() {
        delete window;
        window = nullptr;
    }

protected:
    constexpr explicit FormOnFirstUse(Form* (*builder)()) : build(builder) {}
    ~FormOnFirstUse() = default;

private:
    Form* (*build)();
    mutable Form* window = nullptr;
};

// The handle of a window of class Window. Code reaches the window through it
// as it would through a plain pointer (Form2->Show()), so no handler ever asks
// whether it exists yet.
template <class Window> class BuiltOnFirstUse : public FormOnFirstUse {
public:
    constexpr BuiltOnFirstUse() : FormOnFirstUse([]() -> Form* { return new Window; }) {}

    Window* get() const { return static_cast<Window*>(FormOnFirstUse::get()); }
    Window* operator->() const { return get(); }
    operator Window*() const { return get(); }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "rules/commonview.h"

// The zero-dimensional game: a lamp lights in one of three colours and the player puts the fire
// out by pressing the digit of that colour (1 red, 2 lime, 3 aqua) before the next tick.
namespace game0 {

struct State {
    std::int32_t FireKind = 0;     // kind of the fire now lit (1..3), 0 before the first one
    std::int32_t LastFireKind = 0; // kind of the previous fire; the next one always differs
    bool FireOut = false;          // the current fire has been put out
    bool KeysLive = false;         // a fire has been lit since the program started
};

// The one game in progress. Tests reset it with `state = State{}`.
extern State state;

constexpr std::uint32_t Red = 0xFF0000;
constexpr std::uint32_t Lime = 0x00FF00;
constexpr std::uint32_t Aqua = 0x00FFFF;

// The lamp colour (0xRRGGBB) of a fire kind: 1 red, 2 lime, 3 aqua; black for any other value.
std::uint32_t KindColour(std::int32_t kind);

// What the rules do to the game's window, beyond what every game window does.
class View : public CommonView {
public:
    virtual void ShowLamp() = 0;
    virtual void HideLamp() = 0;
    virtual void SetLampColour(std::uint32_t rgb) = 0;

    // The two labels "Вы сгорели" and "на работе", always together.
    virtual void ShowLossLabels() = 0;
    virtual void HideLossLabels() = 0;

    virtual void EnableStartButton() = 0;
    virtual void DisableStartButton() = 0;
};

// The Start button: a new game with the counter at 0; the first fire comes with the first tick.
void Start(View& view);

// The timer: the game is lost if the last fire still burns, otherwise the next fire is lit.
void Tick(View& view);

// A character typed in the window. The digit of the burning fire puts it out; every character
// is consumed (set to u'\0'). The view is not used.
void Key(View& view, char16_t& c);

// Leaving for the menu: stops the game and closes the window.
void Exit(View& view);

} // namespace game0

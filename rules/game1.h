// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "rules/commonview.h"

// The one-dimensional game: a fire appears at one of four slots and the player puts it out by
// moving a four-position slider onto it before the next tick. Water then shows where it burnt.
namespace game1 {

// Left edge, in pixels, of the fire picture at slot 1..4 (24, 68, 112, 156).
constexpr std::int32_t FireSlotLeft(std::int32_t slot) {
    return 24 + 44 * (slot - 1);
}

// Whether a fire burns is not kept here: it is whether the view shows the fire picture.
struct State {
    std::int32_t FirePos = 0;     // slot of the current (or last) fire, 0 before the first one
    std::int32_t LastFirePos = 0; // slot of the previous fire; the next one always differs
};

// The one game in progress. Tests reset it with `state = State{}`.
extern State state;

// What the rules do to the game's window, beyond what every game window does.
class View : public CommonView {
public:
    // The slider keeps its position within 1..4. When SetSliderPosition actually moves it,
    // the view calls SliderChange before returning, as it does for the player's moves.
    virtual std::int32_t SliderPosition() = 0;
    virtual void SetSliderPosition(std::int32_t position) = 0;
    virtual void EnableSlider() = 0;
    virtual void DisableSlider() = 0;
    // Throws when the slider cannot take the focus.
    virtual void FocusSlider() = 0;

    virtual void ShowFire() = 0;
    virtual void HideFire() = 0;
    virtual bool FireShown() = 0;
    virtual std::int32_t FireLeft() = 0;
    virtual void SetFireLeft(std::int32_t left) = 0;

    virtual void ShowWater() = 0;
    virtual void HideWater() = 0;
    virtual void SetWaterLeft(std::int32_t left) = 0;

    virtual void ShowLossMessage() = 0;
    virtual void HideLossMessage() = 0;

    // Whether the window is shown (not hidden).
    virtual bool WindowShown() = 0;
};

// The Start button: a new game with the counter at 0 and the slider at slot 1. If the slider
// stood elsewhere, moving it reports a change, which runs SliderChange in the middle of Start.
void Start(View& view);

// The timer: the game is lost if the fire still shows, otherwise a new fire is placed. If the
// slider cannot take the focus, the exception propagates and no fire is placed. On a window
// that is not shown the game ends quietly instead: the timer stops and nothing else changes.
void Tick(View& view);

// The slider moved: reaching the fire's slot puts the fire out and counts it.
void SliderChange(View& view);

// Leaving for the menu: stops the game and closes the window.
void Exit(View& view);

} // namespace game1

// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/game1.h"

#include "rules/counter.h"
#include "rules/random.h"

namespace game1 {

State state;

void Start(View& view) {
    view.DisableTimeBox();
    view.SetCounterCaption("0");
    view.HideLossMessage();
    view.HideFire();
    view.HideWater();
    view.SetSliderPosition(1);
    view.SetTimerInterval(view.TimeBoxValue());
    view.StartTimer();
    state.LastFirePos = 1;
}

void Tick(View& view) {
    // Exit stops the timer before the window goes, so a tick finds the window
    // hidden only when something else hid it during a game: the game ends as
    // if left. A window that is shown but disabled plays on, and its attempt
    // to focus the slider fails with the platform's error.
    if (!view.WindowShown()) {
        view.StopTimer();
        return;
    }
    if (view.FireShown()) {
        view.DisableSlider();
        view.ShowLossMessage();
        view.StopTimer();
        view.EnableTimeBox();
        return;
    }
    view.HideWater();
    view.EnableSlider();
    view.FocusSlider();
    do {
        state.FirePos = RandomBelow(4) + 1;
    } while (state.FirePos == state.LastFirePos);
    view.SetFireLeft(FireSlotLeft(state.FirePos));
    view.ShowFire();
    state.LastFirePos = state.FirePos;
    view.EnableSlider();
}

void SliderChange(View& view) {
    if (view.SliderPosition() != state.FirePos) {
        return;
    }
    CountFire(view);
    view.HideFire();
    view.SetWaterLeft(view.FireLeft());
    view.ShowWater();
    view.DisableSlider();
}

void Exit(View& view) {
    view.StopTimer();
    view.EnableTimeBox();
    view.DisableSlider();
    view.HideFire();
    view.HideWater();
    view.ShowMenu();
    view.CloseWindow();
}

} // namespace game1

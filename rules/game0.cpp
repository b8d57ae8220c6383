// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/game0.h"

#include "rules/counter.h"
#include "rules/random.h"

namespace game0 {

State state;

std::uint32_t KindColour(std::int32_t kind) {
    switch (kind) {
    case 1:
        return Red;
    case 2:
        return Lime;
    case 3:
        return Aqua;
    default:
        return 0;
    }
}

void Start(View& view) {
    view.HideLamp();
    view.HideLossLabels();
    view.SetTimerInterval(view.TimeBoxValue());
    view.DisableTimeBox();
    view.DisableStartButton();
    // Pretending the last fire was red and is out keeps the first fire from being red and
    // lets the first tick light it.
    state.LastFireKind = 1;
    state.FireOut = true;
    view.StartTimer();
    view.SetCounterCaption("0");
}

void Tick(View& view) {
    if (!state.FireOut) {
        view.StopTimer();
        view.HideLamp();
        view.ShowLossLabels();
        view.EnableTimeBox();
        view.EnableStartButton();
        return;
    }
    CountFire(view);
    do {
        state.FireKind = RandomBelow(3) + 1;
    } while (state.FireKind == state.LastFireKind);
    view.SetLampColour(KindColour(state.FireKind));
    view.ShowLamp();
    state.LastFireKind = state.FireKind;
    state.FireOut = false;
    state.KeysLive = true;
}

void Key(View& /*view*/, char16_t& c) {
    // The key matches when, as a one-character string, it reads as the fire's kind.
    const std::string kind = std::to_string(state.FireKind);
    if (state.KeysLive && kind.size() == 1 && c == static_cast<char16_t>(kind[0])) {
        state.FireOut = true;
    }
    c = u'\0';
}

void Exit(View& view) {
    view.HideLamp();
    view.StopTimer();
    view.EnableTimeBox();
    view.EnableStartButton();
    view.ShowMenu();
    view.CloseWindow();
}

} // namespace game0

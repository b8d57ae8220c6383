// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Recording stand-ins for the games' windows. Each one writes every command it receives into
// `ops` (queries are answered from its state, not recorded) and keeps the state a real window
// would, so tests can check both the order of the steps and their consequences.

#include "rules/game0.h"
#include "rules/game1.h"
#include "rules/random.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fakes {

// What a game should draw from `seed` for a value in 1..n that differs from `last`: the value,
// how many draws it took and the seed afterwards. Leaves RandomSeed as it found it.
struct Draw {
    std::int32_t value;
    int draws;
    std::uint32_t seedAfter;
};

inline Draw PredictDraw(std::uint32_t seed, std::int32_t n, std::int32_t last) {
    const std::uint32_t saved = RandomSeed;
    RandomSeed = seed;
    Draw draw{0, 0, 0};
    do {
        draw.value = RandomBelow(n) + 1;
        ++draw.draws;
    } while (draw.value == last);
    draw.seedAfter = RandomSeed;
    RandomSeed = saved;
    return draw;
}

inline std::string Hex6(std::uint32_t rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(rgb));
    return text;
}

// The operations every game window has, recorded, on top of a game's view.
template <class ViewBase> class RecordingWindow : public ViewBase {
public:
    std::vector<std::string> ops;

    std::string counter = "0";
    std::int32_t timeBox = 700;
    bool timeBoxEnabled = true;
    std::int32_t interval = 0;
    bool timerRunning = false;
    bool menuShown = false;
    bool closed = false;

    std::string CounterCaption() override { return counter; }
    void SetCounterCaption(const std::string& caption) override {
        Record("SetCounterCaption " + caption);
        counter = caption;
    }
    std::int32_t TimeBoxValue() override { return timeBox; }
    void EnableTimeBox() override {
        Record("EnableTimeBox");
        timeBoxEnabled = true;
    }
    void DisableTimeBox() override {
        Record("DisableTimeBox");
        timeBoxEnabled = false;
    }
    void SetTimerInterval(std::int32_t ms) override {
        Record("SetTimerInterval " + std::to_string(ms));
        interval = ms;
    }
    void StartTimer() override {
        Record("StartTimer");
        timerRunning = true;
    }
    void StopTimer() override {
        Record("StopTimer");
        timerRunning = false;
    }
    void ShowMenu() override {
        Record("ShowMenu");
        menuShown = true;
    }
    void CloseWindow() override {
        Record("CloseWindow");
        closed = true;
    }

protected:
    void Record(std::string op) { ops.push_back(std::move(op)); }
};

class Game0View : public RecordingWindow<game0::View> {
public:
    bool lampShown = false;
    std::uint32_t lampColour = 0;
    bool lossShown = false;
    bool startEnabled = true;

    void ShowLamp() override {
        Record("ShowLamp");
        lampShown = true;
    }
    void HideLamp() override {
        Record("HideLamp");
        lampShown = false;
    }
    void SetLampColour(std::uint32_t rgb) override {
        Record("SetLampColour " + Hex6(rgb));
        lampColour = rgb;
    }
    void ShowLossLabels() override {
        Record("ShowLossLabels");
        lossShown = true;
    }
    void HideLossLabels() override {
        Record("HideLossLabels");
        lossShown = false;
    }
    void EnableStartButton() override {
        Record("EnableStartButton");
        startEnabled = true;
    }
    void DisableStartButton() override {
        Record("DisableStartButton");
        startEnabled = false;
    }
};

class Game1View : public RecordingWindow<game1::View> {
public:
    std::int32_t slider = 1;
    bool sliderEnabled = true;
    bool focusFails = false;
    bool fireShown = false;
    std::int32_t fireLeft = 0;
    bool waterShown = false;
    std::int32_t waterLeft = 0;
    bool lossShown = false;
    bool windowShown = true;

    // The player pressing an arrow key on the slider: one step, only while it is enabled.
    void PlayerStep(std::int32_t delta) {
        if (sliderEnabled) {
            MoveTo(slider + delta);
        }
    }

    std::int32_t SliderPosition() override { return slider; }
    void SetSliderPosition(std::int32_t position) override {
        Record("SetSliderPosition " + std::to_string(position));
        MoveTo(position);
    }
    void EnableSlider() override {
        Record("EnableSlider");
        sliderEnabled = true;
    }
    void DisableSlider() override {
        Record("DisableSlider");
        sliderEnabled = false;
    }
    void FocusSlider() override {
        Record("FocusSlider");
        if (focusFails) {
            throw std::runtime_error("the slider cannot take the focus");
        }
    }
    void ShowFire() override {
        Record("ShowFire");
        fireShown = true;
    }
    void HideFire() override {
        Record("HideFire");
        fireShown = false;
    }
    bool FireShown() override { return fireShown; }
    std::int32_t FireLeft() override { return fireLeft; }
    void SetFireLeft(std::int32_t left) override {
        Record("SetFireLeft " + std::to_string(left));
        fireLeft = left;
    }
    void ShowWater() override {
        Record("ShowWater");
        waterShown = true;
    }
    void HideWater() override {
        Record("HideWater");
        waterShown = false;
    }
    void SetWaterLeft(std::int32_t left) override {
        Record("SetWaterLeft " + std::to_string(left));
        waterLeft = left;
    }
    void ShowLossMessage() override {
        Record("ShowLossMessage");
        lossShown = true;
    }
    void HideLossMessage() override {
        Record("HideLossMessage");
        lossShown = false;
    }
    bool WindowShown() override { return windowShown; }

private:
    // Like the real slider: clamps to 1..4 and reports an actual change at once.
    void MoveTo(std::int32_t position) {
        const std::int32_t clamped = position < 1 ? 1 : (position > 4 ? 4 : position);
        if (clamped != slider) {
            slider = clamped;
            game1::SliderChange(*this);
        }
    }
};

} // namespace fakes

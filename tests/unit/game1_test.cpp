// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_views.h"
#include "rules/game1.h"
#include "rules/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Ops = std::vector<std::string>;

constexpr std::array<std::int32_t, 4> SlotLeft = {24, 68, 112, 156};

std::int32_t LeftOf(std::int32_t slot) {
    return SlotLeft[static_cast<std::size_t>(slot - 1)];
}

// The slot a fire picture at `left` stands on, as the player sees it; 0 if none.
std::int32_t SlotAt(std::int32_t left) {
    for (std::int32_t slot = 1; slot <= 4; ++slot) {
        if (LeftOf(slot) == left) {
            return slot;
        }
    }
    return 0;
}

// A seed whose first fires after Start land on `slots`, in order.
std::optional<std::uint32_t> SeedForFires(const std::vector<std::int32_t>& slots) {
    for (std::uint32_t i = 0; i < 100000; ++i) {
        const std::uint32_t seed = i * 2654435761u;
        std::uint32_t next = seed;
        std::int32_t last = 1;
        bool matches = true;
        for (const std::int32_t slot : slots) {
            const fakes::Draw draw = fakes::PredictDraw(next, 4, last);
            if (draw.value != slot) {
                matches = false;
                break;
            }
            next = draw.seedAfter;
            last = draw.value;
        }
        if (matches) {
            return seed;
        }
    }
    return std::nullopt;
}

TEST(Game1FireSlotLeftTest, GivesThePictureLeftOfEachSlot) {
    for (std::int32_t slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(game1::FireSlotLeft(slot), LeftOf(slot)) << "slot " << slot;
    }
}

class Game1Test : public ::testing::Test {
protected:
    void SetUp() override {
        game1::state = game1::State{};
        RandomSeed = 0;
    }

    void Reset(std::uint32_t seed) {
        game1::state = game1::State{};
        view = fakes::Game1View{};
        RandomSeed = seed;
    }

    // Steps the slider one slot at a time to where the fire picture stands.
    void MoveOntoFire() {
        const std::int32_t target = SlotAt(view.fireLeft);
        ASSERT_NE(target, 0) << "fire at left " << view.fireLeft;
        while (view.slider != target && view.sliderEnabled) {
            view.PlayerStep(target > view.slider ? 1 : -1);
        }
    }

    fakes::Game1View view;
};

TEST_F(Game1Test, StartStepsInOrder) {
    const Ops before = {"DisableTimeBox", "SetCounterCaption 0", "HideLossMessage",
                        "HideFire",       "HideWater",           "SetSliderPosition 1"};
    const Ops after = {"SetTimerInterval 450", "StartTimer"};
    const struct {
        const char* name;
        std::int32_t slider;
        std::int32_t lastFire;
        Ops reported; // what the change reported by the slider does, inside Start
    } cases[] = {
        {"slider already at 1", 1, 1, {}},
        {"slider elsewhere, never a fire", 3, 0, {}},
        {"slider elsewhere, last fire at 3", 4, 3, {}},
        {"slider elsewhere, last fire at 1",
         3,
         1,
         {"SetCounterCaption 1", "HideFire", "SetWaterLeft 24", "ShowWater", "DisableSlider"}},
    };
    for (const auto& c : cases) {
        Reset(0);
        game1::state.FirePos = c.lastFire;
        game1::state.LastFirePos = c.lastFire;
        view.slider = c.slider;
        view.fireLeft = c.lastFire == 0 ? 0 : LeftOf(c.lastFire);
        view.fireShown = true;
        view.lossShown = true;
        view.counter = "7";
        view.timeBox = 450;

        game1::Start(view);

        Ops expected = before;
        expected.insert(expected.end(), c.reported.begin(), c.reported.end());
        expected.insert(expected.end(), after.begin(), after.end());
        EXPECT_EQ(view.ops, expected) << c.name;
        EXPECT_EQ(view.slider, 1) << c.name;
        EXPECT_EQ(game1::state.LastFirePos, 1) << c.name;
        EXPECT_EQ(game1::state.FirePos, c.lastFire) << c.name;
    }
}

TEST_F(Game1Test, TickPlacesFireInOrderRedrawingTheLastSlot) {
    game1::Start(view);
    view.ops.clear();
    // From seed 0 the first draws give slot 1, the slot Start marks as last, so this redraws.
    const fakes::Draw expected = fakes::PredictDraw(0, 4, 1);
    ASSERT_GT(expected.draws, 1);

    game1::Tick(view);

    EXPECT_EQ(view.ops, (Ops{"HideWater", "EnableSlider", "FocusSlider",
                             "SetFireLeft " + std::to_string(LeftOf(expected.value)), "ShowFire",
                             "EnableSlider"}));
    EXPECT_EQ(RandomSeed, expected.seedAfter);
    EXPECT_EQ(game1::state.FirePos, expected.value);
    EXPECT_EQ(game1::state.LastFirePos, expected.value);
}

TEST_F(Game1Test, TickWithFireShownLosesInOrder) {
    game1::Start(view);
    game1::Tick(view);
    const auto before = game1::state;
    view.ops.clear();

    game1::Tick(view);

    EXPECT_EQ(view.ops, (Ops{"DisableSlider", "ShowLossMessage", "StopTimer", "EnableTimeBox"}));
    EXPECT_EQ(game1::state.FirePos, before.FirePos);
    EXPECT_EQ(game1::state.LastFirePos, before.LastFirePos);
}

TEST_F(Game1Test, TickOnAHiddenWindowOnlyStopsTheTimer) {
    const auto seed = SeedForFires({3});
    ASSERT_TRUE(seed.has_value());
    const struct {
        const char* name;
        int ticks;   // before the window is hidden
        bool putOut; // the player put the fire out
    } cases[] = {
        {"before the first fire", 0, false},
        {"with the fire burning", 1, false},
        {"with the fire put out", 1, true},
    };
    for (const auto& c : cases) {
        Reset(*seed);
        game1::Start(view);
        for (int i = 0; i < c.ticks; ++i) {
            game1::Tick(view);
        }
        if (c.putOut) {
            MoveOntoFire();
        }
        const fakes::Game1View before = view;
        const auto state = game1::state;
        const std::uint32_t seedBefore = RandomSeed;
        view.windowShown = false;
        view.focusFails = true; // a hidden window's slider cannot take the focus
        view.ops.clear();

        EXPECT_NO_THROW(game1::Tick(view)) << c.name;

        EXPECT_EQ(view.ops, Ops{"StopTimer"}) << c.name;
        EXPECT_FALSE(view.timerRunning) << c.name;
        EXPECT_EQ(view.fireShown, before.fireShown) << c.name;
        EXPECT_EQ(view.fireLeft, before.fireLeft) << c.name;
        EXPECT_EQ(view.waterShown, before.waterShown) << c.name;
        EXPECT_EQ(view.lossShown, before.lossShown) << c.name;
        EXPECT_EQ(view.sliderEnabled, before.sliderEnabled) << c.name;
        EXPECT_EQ(view.timeBoxEnabled, before.timeBoxEnabled) << c.name;
        EXPECT_EQ(view.counter, before.counter) << c.name;
        EXPECT_EQ(game1::state.FirePos, state.FirePos) << c.name;
        EXPECT_EQ(game1::state.LastFirePos, state.LastFirePos) << c.name;
        EXPECT_EQ(RandomSeed, seedBefore) << c.name;
    }
}

TEST_F(Game1Test, SliderChangeOntoTheFireInOrder) {
    game1::Start(view);
    game1::Tick(view);
    const std::int32_t fire = game1::state.FirePos;
    view.slider = fire; // without reporting; the report comes below
    view.ops.clear();

    game1::SliderChange(view);

    EXPECT_EQ(view.ops,
              (Ops{"SetCounterCaption 1", "HideFire",
                   "SetWaterLeft " + std::to_string(LeftOf(fire)), "ShowWater", "DisableSlider"}));
}

TEST_F(Game1Test, SliderChangeOffTheFireDoesNothing) {
    game1::Start(view);
    game1::Tick(view);
    for (std::int32_t slot = 1; slot <= 4; ++slot) {
        if (slot == game1::state.FirePos) {
            continue;
        }
        view.slider = slot;
        view.ops.clear();

        game1::SliderChange(view);

        EXPECT_TRUE(view.ops.empty()) << "slider at " << slot;
        EXPECT_EQ(view.counter, "0");
        EXPECT_TRUE(view.fireShown);
    }
}

TEST_F(Game1Test, ExitStepsInOrderLeavingCounterMessageAndSlider) {
    const auto seed = SeedForFires({2});
    ASSERT_TRUE(seed.has_value());
    RandomSeed = *seed;
    game1::Start(view);
    game1::Tick(view);
    MoveOntoFire(); // counter 1, slider at 2
    game1::Tick(view);
    game1::Tick(view); // lost
    view.ops.clear();

    game1::Exit(view);

    EXPECT_EQ(view.ops, (Ops{"StopTimer", "EnableTimeBox", "DisableSlider", "HideFire", "HideWater",
                             "ShowMenu", "CloseWindow"}));
    EXPECT_EQ(view.counter, "1");
    EXPECT_TRUE(view.lossShown);
    EXPECT_EQ(view.slider, 2);
}

TEST_F(Game1Test, WithoutInputFirstFireIsOffSlotOneAndTheSecondTickLoses) {
    std::set<std::int32_t> seen;
    for (std::uint32_t i = 0; i < 1000; ++i) {
        Reset(i * 2654435761u);
        game1::Start(view);
        game1::Tick(view);

        const std::int32_t slot = SlotAt(view.fireLeft);
        EXPECT_TRUE(slot >= 2 && slot <= 4) << "seed index " << i << " left " << view.fireLeft;
        EXPECT_TRUE(view.fireShown);
        EXPECT_TRUE(view.sliderEnabled);
        seen.insert(slot);

        game1::Tick(view);

        EXPECT_TRUE(view.lossShown);
        EXPECT_FALSE(view.timerRunning);
        EXPECT_FALSE(view.sliderEnabled);
        EXPECT_TRUE(view.timeBoxEnabled);
        EXPECT_EQ(view.counter, "0");
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{2, 3, 4}));
}

TEST_F(Game1Test, OnlyTheMoveOntoTheFireCounts) {
    for (const std::int32_t fire : {2, 3, 4}) {
        const auto seed = SeedForFires({fire});
        ASSERT_TRUE(seed.has_value()) << "fire at " << fire;
        Reset(*seed);
        game1::Start(view);
        game1::Tick(view);
        ASSERT_EQ(SlotAt(view.fireLeft), fire);

        view.PlayerStep(-1); // already at 1: no change to report
        for (std::int32_t slot = 2; slot < fire; ++slot) {
            view.PlayerStep(1);
            EXPECT_EQ(view.counter, "0") << "fire at " << fire << ", slider at " << slot;
            EXPECT_TRUE(view.fireShown) << "fire at " << fire << ", slider at " << slot;
        }
        view.PlayerStep(1);

        EXPECT_EQ(view.slider, fire);
        EXPECT_EQ(view.counter, "1") << "fire at " << fire;
        EXPECT_FALSE(view.fireShown) << "fire at " << fire;
        EXPECT_TRUE(view.waterShown) << "fire at " << fire;
        EXPECT_EQ(view.waterLeft, LeftOf(fire)) << "fire at " << fire;
        EXPECT_FALSE(view.sliderEnabled) << "fire at " << fire;

        view.PlayerStep(-1); // a disabled slider does not move
        EXPECT_EQ(view.counter, "1") << "fire at " << fire;

        game1::Tick(view); // the next fire, not a loss
        EXPECT_FALSE(view.lossShown) << "fire at " << fire;
        EXPECT_FALSE(view.waterShown) << "fire at " << fire;
        EXPECT_NE(SlotAt(view.fireLeft), fire) << "fire at " << fire;
    }
}

TEST_F(Game1Test, StartDuringARunningGameStartsOver) {
    const auto seed = SeedForFires({2, 4});
    ASSERT_TRUE(seed.has_value());
    RandomSeed = *seed;
    view.timeBox = 350;
    game1::Start(view);
    game1::Tick(view);
    MoveOntoFire();
    game1::Tick(view); // fire at 4, slider at 2, counter 1
    ASSERT_EQ(view.counter, "1");
    ASSERT_TRUE(view.fireShown);
    view.ops.clear();

    game1::Start(view);

    EXPECT_EQ(view.ops,
              (Ops{"DisableTimeBox", "SetCounterCaption 0", "HideLossMessage", "HideFire",
                   "HideWater", "SetSliderPosition 1", "SetTimerInterval 350", "StartTimer"}));
    EXPECT_EQ(view.counter, "0");
    EXPECT_FALSE(view.fireShown);
    EXPECT_FALSE(view.waterShown);
    EXPECT_EQ(view.slider, 1);
    EXPECT_TRUE(view.timerRunning);
    EXPECT_EQ(view.interval, 350);
}

TEST_F(Game1Test, StartWithTheLastFireAtSlotOneCountsItAtOnce) {
    const auto seed = SeedForFires({2, 1});
    ASSERT_TRUE(seed.has_value());
    RandomSeed = *seed;
    game1::Start(view);
    game1::Tick(view);
    MoveOntoFire();    // slider at 2, counter 1
    game1::Tick(view); // fire at 1
    game1::Tick(view); // lost with the slider still at 2
    ASSERT_TRUE(view.lossShown);
    ASSERT_EQ(view.slider, 2);

    game1::Start(view);

    EXPECT_EQ(view.counter, "1");
    EXPECT_FALSE(view.fireShown);
    EXPECT_TRUE(view.waterShown);
    EXPECT_EQ(view.waterLeft, LeftOf(1));
    EXPECT_EQ(view.slider, 1);
    EXPECT_FALSE(view.sliderEnabled);
    EXPECT_FALSE(view.lossShown);
    EXPECT_TRUE(view.timerRunning);

    game1::Tick(view);

    EXPECT_FALSE(view.waterShown);
    EXPECT_TRUE(view.fireShown);
    EXPECT_TRUE(view.sliderEnabled);
    EXPECT_NE(SlotAt(view.fireLeft), 1);
    EXPECT_EQ(view.counter, "1");
}

TEST_F(Game1Test, EveryReportAtTheFiresSlotCounts) {
    for (const int reports : {1, 2, 3}) {
        Reset(0);
        game1::Start(view);
        game1::Tick(view);
        const std::int32_t fire = game1::state.FirePos;

        view.SetSliderPosition(fire); // reports once
        for (int i = 1; i < reports; ++i) {
            game1::SliderChange(view);
        }

        EXPECT_EQ(view.counter, std::to_string(reports)) << reports << " reports";
        EXPECT_FALSE(view.fireShown);
        EXPECT_TRUE(view.waterShown);
        EXPECT_EQ(view.waterLeft, LeftOf(fire));
        EXPECT_FALSE(view.sliderEnabled);
    }
}

TEST_F(Game1Test, FocusFailureEndsTheTickBeforeAFireIsPlaced) {
    const auto seed = SeedForFires({3});
    ASSERT_TRUE(seed.has_value());
    RandomSeed = *seed;
    game1::Start(view);
    game1::Tick(view);
    MoveOntoFire(); // fire at 3 out, water shown
    const auto before = game1::state;
    const std::uint32_t seedBefore = RandomSeed;
    view.focusFails = true;
    view.ops.clear();

    EXPECT_THROW(game1::Tick(view), std::runtime_error);

    EXPECT_EQ(view.ops, (Ops{"HideWater", "EnableSlider", "FocusSlider"}));
    EXPECT_EQ(game1::state.FirePos, before.FirePos);
    EXPECT_EQ(game1::state.LastFirePos, before.LastFirePos);
    EXPECT_EQ(RandomSeed, seedBefore);
    EXPECT_FALSE(view.fireShown);
    EXPECT_EQ(view.fireLeft, LeftOf(3));
}

} // namespace

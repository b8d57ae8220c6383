// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_views.h"
#include "rules/game0.h"
#include "rules/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Ops = std::vector<std::string>;

constexpr std::array<std::uint32_t, 3> ColourOfKind = {0xFF0000, 0x00FF00, 0x00FFFF};

TEST(Game0KindColourTest, MapsKindsToRedLimeAqua) {
    for (std::int32_t kind = 1; kind <= 3; ++kind) {
        EXPECT_EQ(game0::KindColour(kind), ColourOfKind[static_cast<std::size_t>(kind - 1)])
            << "kind " << kind;
    }
}

class Game0Test : public ::testing::Test {
protected:
    void SetUp() override {
        game0::state = game0::State{};
        RandomSeed = 0;
    }

    // The digit a player presses for the lamp's colour, read from the view alone.
    static char16_t DigitFor(std::uint32_t colour) {
        for (std::size_t i = 0; i < ColourOfKind.size(); ++i) {
            if (ColourOfKind[i] == colour) {
                return static_cast<char16_t>(u'1' + i);
            }
        }
        ADD_FAILURE() << "lamp has an unknown colour " << fakes::Hex6(colour);
        return u'?';
    }

    // Presses the key and returns what is left of it.
    char16_t Press(char16_t key) {
        game0::Key(view, key);
        return key;
    }

    void PutOutFire() { EXPECT_EQ(Press(DigitFor(view.lampColour)), u'\0'); }

    void ExpectLost(const std::string& counter) {
        EXPECT_FALSE(view.timerRunning);
        EXPECT_FALSE(view.lampShown);
        EXPECT_TRUE(view.lossShown);
        EXPECT_TRUE(view.timeBoxEnabled);
        EXPECT_TRUE(view.startEnabled);
        EXPECT_EQ(view.counter, counter);
    }

    fakes::Game0View view;
};

TEST_F(Game0Test, StartStepsInOrder) {
    view.timeBox = 450;
    view.counter = "12";
    view.lossShown = true;
    view.lampShown = true;

    game0::Start(view);

    EXPECT_EQ(view.ops, (Ops{"HideLamp", "HideLossLabels", "SetTimerInterval 450", "DisableTimeBox",
                             "DisableStartButton", "StartTimer", "SetCounterCaption 0"}));
    EXPECT_EQ(game0::state.LastFireKind, 1);
    EXPECT_TRUE(game0::state.FireOut);
    EXPECT_FALSE(game0::state.KeysLive);
}

TEST_F(Game0Test, TickLightsFireInOrderRedrawingTheLastKind) {
    game0::Start(view);
    view.ops.clear();
    // From seed 0 the first draws give kind 1, the kind Start marks as last, so this redraws.
    const fakes::Draw expected = fakes::PredictDraw(0, 3, 1);
    ASSERT_GT(expected.draws, 1);

    game0::Tick(view);

    const auto colour = ColourOfKind[static_cast<std::size_t>(expected.value - 1)];
    EXPECT_EQ(view.ops,
              (Ops{"SetCounterCaption 1", "SetLampColour " + fakes::Hex6(colour), "ShowLamp"}));
    EXPECT_EQ(RandomSeed, expected.seedAfter);
    EXPECT_EQ(game0::state.FireKind, expected.value);
    EXPECT_EQ(game0::state.LastFireKind, expected.value);
    EXPECT_FALSE(game0::state.FireOut);
    EXPECT_TRUE(game0::state.KeysLive);
}

TEST_F(Game0Test, TickWithFireBurningLosesInOrder) {
    game0::Start(view);
    game0::Tick(view);
    const auto before = game0::state;
    view.ops.clear();

    game0::Tick(view);

    EXPECT_EQ(view.ops, (Ops{"StopTimer", "HideLamp", "ShowLossLabels", "EnableTimeBox",
                             "EnableStartButton"}));
    EXPECT_EQ(game0::state.FireKind, before.FireKind);
    EXPECT_FALSE(game0::state.FireOut);
}

TEST_F(Game0Test, ExitStepsInOrderLeavingCounterAndLossLabels) {
    game0::Start(view);
    game0::Tick(view);
    game0::Tick(view); // lost
    view.ops.clear();

    game0::Exit(view);

    EXPECT_EQ(view.ops, (Ops{"HideLamp", "StopTimer", "EnableTimeBox", "EnableStartButton",
                             "ShowMenu", "CloseWindow"}));
    EXPECT_EQ(view.counter, "1");
    EXPECT_TRUE(view.lossShown);
}

TEST_F(Game0Test, FirstFireIsNeverRed) {
    std::set<std::uint32_t> seen;
    for (std::uint32_t i = 0; i < 1000; ++i) {
        game0::state = game0::State{};
        view = fakes::Game0View{};
        RandomSeed = i * 2654435761u;

        game0::Start(view);
        game0::Tick(view);

        EXPECT_EQ(view.counter, "1");
        EXPECT_TRUE(view.lampShown);
        EXPECT_TRUE(view.lampColour == 0x00FF00 || view.lampColour == 0x00FFFF)
            << "seed index " << i << " lit " << fakes::Hex6(view.lampColour);
        seen.insert(view.lampColour);
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Game0Test, ConsecutiveFiresNeverShareAKind) {
    RandomSeed = 12345;
    game0::Start(view);
    std::uint32_t previous = 0xFF0000; // Start counts as a red fire put out
    std::set<std::uint32_t> seen;
    for (int fire = 1; fire <= 2000; ++fire) {
        game0::Tick(view);
        ASSERT_TRUE(view.lampShown) << "fire " << fire;
        ASSERT_NE(view.lampColour, previous) << "fire " << fire;
        previous = view.lampColour;
        seen.insert(view.lampColour);
        PutOutFire();
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(view.counter, "2000");
}

TEST_F(Game0Test, EachFirePutOutRaisesTheCounterOnTheNextTick) {
    for (const int fires : {0, 1, 2, 10}) {
        game0::state = game0::State{};
        view = fakes::Game0View{};
        game0::Start(view);
        for (int i = 0; i < fires; ++i) {
            game0::Tick(view);
            PutOutFire();
        }

        game0::Tick(view);

        EXPECT_EQ(view.counter, std::to_string(fires + 1)) << fires << " fires";
        EXPECT_TRUE(view.lampShown) << fires << " fires";
        EXPECT_FALSE(view.lossShown) << fires << " fires";
        EXPECT_TRUE(view.timerRunning) << fires << " fires";
    }
}

TEST_F(Game0Test, WithoutKeysTheSecondTickLoses) {
    game0::Start(view);
    game0::Tick(view);
    EXPECT_EQ(view.counter, "1");
    EXPECT_TRUE(view.lampShown);

    game0::Tick(view);

    ExpectLost("1");
}

TEST_F(Game0Test, WrongKeyLeavesTheFireBurning) {
    // The keys that do not put out a fire of the right digit: every other
    // digit, a letter, a space, and the right digit of two other scripts.
    const auto wrongKeys = [](char16_t right) {
        std::vector<char16_t> keys;
        for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
            if (digit != right) {
                keys.push_back(digit);
            }
        }
        const auto value = static_cast<char16_t>(right - u'0');
        keys.insert(keys.end(), {u'a', u' ', static_cast<char16_t>(u'\uFF10' + value),
                                 static_cast<char16_t>(u'\u0660' + value)});
        return keys;
    };
    // One game for each: whatever fire it draws, its key is one of them.
    for (std::size_t i = 0; i < wrongKeys(u'1').size(); ++i) {
        game0::state = game0::State{};
        view = fakes::Game0View{};
        game0::Start(view);
        game0::Tick(view);
        const char16_t key = wrongKeys(DigitFor(view.lampColour)).at(i);

        EXPECT_EQ(Press(key), u'\0');
        EXPECT_FALSE(game0::state.FireOut) << "key U+" << std::hex << unsigned{key};

        game0::Tick(view);
        ExpectLost("1");
    }
}

TEST_F(Game0Test, WrongKeyDoesNotEndTheGame) {
    game0::Start(view);
    game0::Tick(view);
    const char16_t right = DigitFor(view.lampColour);
    Press(right == u'2' ? u'3' : u'2');
    Press(right);

    game0::Tick(view);

    EXPECT_EQ(view.counter, "2");
    EXPECT_TRUE(view.lampShown);
    EXPECT_FALSE(view.lossShown);
}

TEST_F(Game0Test, KeysBeforeTheFirstFireAreIgnored) {
    // FireKind is still 0, so '0' would match if keys were live from the start.
    for (const char16_t key : {u'0', u'1', u'2', u'3'}) {
        EXPECT_EQ(Press(key), u'\0');
        EXPECT_FALSE(game0::state.FireOut) << "key " << static_cast<char>(key);
    }
}

TEST_F(Game0Test, KeyIsAlwaysConsumedAndTouchesNoView) {
    const struct {
        const char* situation;
        std::function<void(fakes::Game0View&)> setUp;
    } situations[] = {
        {"program start", [](fakes::Game0View&) {}},
        {"after Start", [](fakes::Game0View& v) { game0::Start(v); }},
        {"fire burning",
         [](fakes::Game0View& v) {
             game0::Start(v);
             game0::Tick(v);
         }},
        {"after a loss",
         [](fakes::Game0View& v) {
             game0::Start(v);
             game0::Tick(v);
             game0::Tick(v);
         }},
        {"after Exit",
         [](fakes::Game0View& v) {
             game0::Start(v);
             game0::Tick(v);
             game0::Exit(v);
         }},
    };
    for (const auto& s : situations) {
        for (const char16_t key : {u'0', u'1', u'2', u'3', u'x', u'\r', u'\u0416'}) {
            game0::state = game0::State{};
            RandomSeed = 0;
            view = fakes::Game0View{};
            s.setUp(view);
            view.ops.clear();

            EXPECT_EQ(Press(key), u'\0') << s.situation;
            EXPECT_TRUE(view.ops.empty()) << s.situation;
        }
    }
}

TEST_F(Game0Test, ExitThenStartGivesACleanGame) {
    // Over many seeds the lost game's last fire is lime or aqua; the new game's first fire
    // must still not be red.
    for (std::uint32_t i = 0; i < 300; ++i) {
        game0::state = game0::State{};
        view = fakes::Game0View{};
        RandomSeed = i * 40503u;
        game0::Start(view);
        game0::Tick(view);
        PutOutFire();
        game0::Tick(view);
        game0::Tick(view); // lost, labels shown, counter 2
        game0::Exit(view);
        ASSERT_EQ(view.counter, "2");

        game0::Start(view);

        EXPECT_EQ(view.counter, "0");
        EXPECT_FALSE(view.lossShown);
        EXPECT_FALSE(view.lampShown);
        EXPECT_TRUE(view.timerRunning);
        EXPECT_FALSE(view.timeBoxEnabled);
        EXPECT_FALSE(view.startEnabled);

        game0::Tick(view);

        EXPECT_EQ(view.counter, "1");
        EXPECT_NE(view.lampColour, 0xFF0000u) << "seed index " << i;
    }
}

TEST_F(Game0Test, MatchingKeyAfterALossIsHarmless) {
    game0::Start(view);
    game0::Tick(view);
    const char16_t right = DigitFor(view.lampColour);
    game0::Tick(view); // lost
    view.ops.clear();

    EXPECT_EQ(Press(right), u'\0');

    EXPECT_TRUE(game0::state.FireOut);
    EXPECT_TRUE(view.ops.empty());
    ExpectLost("1");

    game0::Start(view);
    game0::Tick(view);
    EXPECT_EQ(view.counter, "1");
    EXPECT_TRUE(view.lampShown);
    EXPECT_FALSE(view.lossShown);
}

} // namespace

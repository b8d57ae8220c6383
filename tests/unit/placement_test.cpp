// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/placement.h"

#include <gtest/gtest.h>

struct PlacementCase {
    const char* what;
    QRect window;
    QRect area;
    QPoint expected;
};

class FitIntoAreaTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(FitIntoAreaTest, KeepsTheWindowInsideTheArea) {
    const PlacementCase& c = GetParam();
    const QPoint placed = FitIntoArea(c.window, c.area);
    EXPECT_EQ(placed, c.expected) << c.what << ": got " << placed.x() << ", " << placed.y();
}

// The areas: a normal screen, the game's windows scaled twice on 800 x 600
// (400 x 300 device-independent pixels), a tiny screen, and the right-hand
// screen of two with a panel on its left and top.
const QRect Normal(0, 0, 1024, 768);
const QRect Scaled(0, 0, 400, 300);
const QRect Tiny(0, 0, 320, 240);
const QRect Second(1064, 30, 984, 738);

INSTANTIATE_TEST_SUITE_P(
    Windows, FitIntoAreaTest,
    testing::Values(
        PlacementCase{"menu fits", {115, 146, 441, 224}, Normal, {115, 146}},
        PlacementCase{"game 1 fits", {218, 134, 218, 242}, Normal, {218, 134}},
        PlacementCase{"touching the far corner", {583, 544, 441, 224}, Normal, {583, 544}},
        PlacementCase{"one pixel past the right", {584, 100, 441, 224}, Normal, {583, 100}},
        PlacementCase{"one pixel past the bottom", {100, 545, 441, 224}, Normal, {100, 544}},
        PlacementCase{"game 0 scaled", {215, 161, 259, 170}, Scaled, {141, 130}},
        PlacementCase{"game 1 scaled", {218, 134, 218, 242}, Scaled, {182, 58}},
        PlacementCase{"menu scaled: wider than the area", {115, 146, 441, 224}, Scaled, {0, 76}},
        PlacementCase{"about on a tiny screen", {199, 144, 309, 229}, Tiny, {11, 11}},
        PlacementCase{"help: taller than the area", {190, 139, 306, 261}, Tiny, {14, 0}},
        PlacementCase{"exactly the area's size", {50, 50, 320, 240}, Tiny, {0, 0}},
        PlacementCase{"larger both ways", {-20, 300, 500, 400}, Tiny, {0, 0}},
        PlacementCase{"left of and above the area", {-50, -10, 100, 100}, Tiny, {0, 0}},
        PlacementCase{"inside the second screen", {1200, 100, 441, 224}, Second, {1200, 100}},
        PlacementCase{"under its panel", {1070, 10, 441, 224}, Second, {1070, 30}},
        PlacementCase{"wider than the second screen", {1500, 100, 1000, 224}, Second, {1064, 100}},
        PlacementCase{"past its far corner", {1900, 700, 441, 224}, Second, {1607, 544}}));

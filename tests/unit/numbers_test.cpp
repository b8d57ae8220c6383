// SPDX-License-Identifier: GPL-3.0-or-later
// The time box and the fire counter read numbers alike: the spin box's reading
// (controls/) and the counter's (rules/) are written apart, since neither
// floor may include the other, and each has its own table of cases; here they
// are held against each other.
#include "controls/spinrules.h"
#include "rules/integertext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void ExpectAlike(const std::string& text) {
    const std::u16string wide(text.begin(), text.end());
    EXPECT_EQ(SpinNumber(wide), ParseInt32(text)) << '"' << text << '"';
}

TEST(NumbersTest, TimeBoxAndCounterReadEveryShortTextAlike) {
    // Every text of up to four characters over signs, digits and a few
    // characters that end a number.
    const std::string alphabet = "+-019 a.";
    std::vector<std::string> texts{""};
    for (std::size_t begin = 0, length = 0; length < 4; ++length) {
        const std::size_t end = texts.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (const char c : alphabet) {
                texts.push_back(texts[i] + c);
            }
        }
        begin = end;
    }
    for (const std::string& text : texts) {
        ExpectAlike(text);
    }
}

TEST(NumbersTest, TimeBoxAndCounterReadTheBoundsAlike) {
    for (const char* bound : {"2147483647", "2147483648", "2147483657", "4294967295", "4294967296",
                              "99999999999", "02147483647", "002147483648"}) {
        for (const char* sign : {"", "+", "-"}) {
            ExpectAlike(std::string(sign) + bound);
        }
    }
}

} // namespace

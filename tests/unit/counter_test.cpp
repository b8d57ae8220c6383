// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/counter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// The counter caption both games keep. Which captions are integers is
// ParseInt32's table (integertext_test.cpp); here, what the counter makes of them.

namespace {

TEST(NextCountTest, AddsOneToValidCaptions) {
    const struct {
        std::string caption;
        std::string next;
    } cases[] = {
        {"0", "1"},
        {"9", "10"},
        {"-1", "0"},
        {"+5", "6"},
        {"-0", "1"},
        {"007", "8"},
        {"-2147483648", "-2147483647"},
        {"2147483646", "2147483647"},
        {"2147483647", "-2147483648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextCount(c.caption), c.next) << "caption '" << c.caption << "'";
    }
}

TEST(NextCountTest, RejectsCaptionsThatAreNotIntegers) {
    const std::string cases[] = {
        "",
        "abc",
        " 1",
        "2147483648",
        "+-1",
        "\xEF\xBC\x91", // "１"
    };
    for (const auto& caption : cases) {
        try {
            NextCount(caption);
            ADD_FAILURE() << "no exception for '" << caption << "'";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "'" + caption + "' is not a valid integer value");
        }
    }
}

} // namespace

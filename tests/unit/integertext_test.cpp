// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/integertext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

TEST(ParseInt32Test, ReadsSignedDecimalIntegersOfThirtyTwoBits) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        std::optional<std::int32_t> number;
    } cases[] = {
        // Numbers: an optional sign, then digits; leading zeros are allowed.
        {"0", 0},
        {"9", 9},
        {"1234", 1234},
        {"-1", -1},
        {"+5", 5},
        {"-300", -300},
        {"-0", 0},
        {"007", 7},
        {"0100", 100},
        {"+5000", 5000},
        {"2147483646", 2147483646},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"00000000002147483647", 2147483647},
        {"-00000000002147483648", -2147483647 - 1},
        // Not numbers.
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"-+1", std::nullopt},
        {"--1", std::nullopt},
        {"++1", std::nullopt},
        {"abc", std::nullopt},
        {"1a", std::nullopt},
        {"1.5", std::nullopt},
        {"1,5", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"$FF", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"\t1", std::nullopt},
        {"- 1", std::nullopt},
        {"1\0"s, std::nullopt},
        {"\xEF\xBC\x91", std::nullopt},     // "１", a full-width digit
        {"\xD9\xA1\xD9\xA2", std::nullopt}, // "١٢", digits of another script
        // Out of 32 bits, also where the digits alone would fit 32 unsigned bits.
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"4294967295", std::nullopt},
        {"-4294967295", std::nullopt},
        {"4294967296", std::nullopt},
        {"99999999999", std::nullopt},
        {"00000000009999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInt32(c.text), c.number) << "text '" << c.text << "'";
        // The time box's UTF-16 text, each byte as one code unit, reads the same.
        std::u16string wide;
        for (const char byte : c.text) {
            wide.push_back(static_cast<unsigned char>(byte));
        }
        EXPECT_EQ(ParseInt32(wide), c.number) << "UTF-16 text '" << c.text << "'";
    }
}

TEST(ParseInt32Test, TakesNoUtf16CodeUnitButTheAsciiDigitsAndSigns) {
    const struct {
        std::u16string text;
        const char* name;
    } cases[] = {
        {u"\uFF11", "a full-width digit"},
        {u"\u0661\u0662", "digits of another script"},
        {u"5\u0130\u0130", "500 in the low bytes alone"},
        {u"\u0135", "5 in the low byte alone"},
        {u"\u22125", "a minus sign"},
        {u"\uFF0B5", "a full-width plus sign"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInt32(c.text), std::nullopt) << c.name;
    }
}

} // namespace

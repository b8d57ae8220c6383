// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/spinrules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr std::int32_t Min = 100;
constexpr std::int32_t Max = 5000;

struct TextCase {
    std::u16string text;
    std::int32_t value;                 // what the box reads
    std::optional<std::u16string> exit; // the text after the focus leaves, if rewritten
};

std::string Printable(const std::u16string& text) {
    return {text.begin(), text.end()};
}

} // namespace

TEST(SpinRules, ReadingAndLeavingTheBox) {
    const TextCase cases[] = {
        // Not a number: reads as the minimum, left as typed.
        {u"", Min, std::nullopt},
        {u"-", Min, std::nullopt},
        {u"+", Min, std::nullopt},
        {u"+-5", Min, std::nullopt},
        {u"abc", Min, std::nullopt},
        {u"1,5", Min, std::nullopt},
        {u"1.5", Min, std::nullopt},
        {u"12a", Min, std::nullopt},
        {u" 500", Min, std::nullopt},
        {u"500 ", Min, std::nullopt},
        {u"$FF", Min, std::nullopt},
        {u"\u0661\u0662\u0663", Min, std::nullopt}, // digits of another script
        {u"5\u0130\u0130", Min, std::nullopt},      // "500" in the low bytes alone
        {u"99999999999", Min, std::nullopt},
        {u"2147483648", Min, std::nullopt},
        {u"-2147483649", Min, std::nullopt},
        // Numbers in range: read as they are and not reformatted.
        {u"100", 100, std::nullopt},
        {u"5000", 5000, std::nullopt},
        {u"+5000", 5000, std::nullopt},
        {u"0100", 100, std::nullopt},
        {u"1234", 1234, std::nullopt},
        // Numbers out of range: read unclamped, clamped on leaving.
        {u"50", 50, u"100"},
        {u"99", 99, u"100"},
        {u"5001", 5001, u"5000"},
        {u"9000", 9000, u"5000"},
        {u"0", 0, u"100"},
        {u"-0", 0, u"100"},
        {u"-300", -300, u"100"},
        {u"2147483647", 2147483647, u"5000"},
        {u"-2147483648", -2147483647 - 1, u"100"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE("text \"" + Printable(c.text) + "\"");
        EXPECT_EQ(SpinValue(c.text, Min), c.value);
        EXPECT_EQ(SpinTextOnExit(c.text, Min, Max), c.exit);
    }
}

TEST(SpinRules, NotANumberReadsAsWhateverTheMinimumIs) {
    EXPECT_EQ(SpinValue(u"abc", -7), -7);
    EXPECT_EQ(SpinValue(u"-42", -7), -42);
}

TEST(SpinRules, SteppingReadsTheTextThenClamps) {
    struct StepCase {
        std::u16string text;
        std::int32_t delta;
        std::u16string result;
    };
    const StepCase cases[] = {
        {u"abc", 50, u"150"},                 // not a number steps from the minimum
        {u"", -50, u"100"},                   // and cannot go below it
        {u"1000", 50, u"1050"},               //
        {u"1000", -50, u"950"},               //
        {u"+0100", 50, u"150"},               // the sign and zeros are dropped on writing
        {u"4990", 50, u"5000"},               // clamped at the top
        {u"5000", 50, u"5000"},               //
        {u"130", -50, u"100"},                // clamped at the bottom
        {u"50", 50, u"100"},                  // from below the range
        {u"50", -50, u"100"},                 //
        {u"9000", -50, u"5000"},              // from above the range
        {u"9000", 50, u"5000"},               //
        {u"2147483647", 2147483647, u"5000"}, // no overflow on the way
        {u"-2147483648", -2147483647 - 1, u"100"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE("text \"" + Printable(c.text) + "\" by " + std::to_string(c.delta));
        EXPECT_EQ(SpinStep(c.text, c.delta, Min, Max), c.result);
    }
}

TEST(SpinRules, KeyFilter) {
    // Digits, signs, the separator (here ","), and control characters:
    // Backspace, Tab, Ctrl+C, Ctrl+V, Ctrl+X, Escape, Delete.
    const std::u16string accepted = u"0123456789+-,\b\t\x03\x16\x18\x1b\x7f";
    // Enter, and printable characters that are not part of a number here.
    const std::u16string refused = u"\r. a/:e\u00a0\u0430\u0661";
    for (const char16_t key : accepted) {
        EXPECT_TRUE(SpinAccepts(key, u',')) << "U+" << std::hex << static_cast<int>(key);
    }
    for (const char16_t key : refused) {
        EXPECT_FALSE(SpinAccepts(key, u',')) << "U+" << std::hex << static_cast<int>(key);
    }
    // The separator follows the locale.
    EXPECT_TRUE(SpinAccepts(u'.', u'.'));
    EXPECT_FALSE(SpinAccepts(u',', u'.'));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text rules of the numeric spin box, kept free of widgets so that they can
// be tested and fuzzed on their own. The box's value is its text read as an
// integer by the program's number grammar (ParseInt32, rules/integertext.h);
// the text is whatever the user typed or pasted.

// The value the box reads: the number, or `minimum` when the text is not a
// number. Never clamped.
std::int32_t SpinValue(std::u16string_view text, std::int32_t minimum);

// The text the box takes when the focus leaves it: a number outside
// minimum..maximum is replaced by the nearer bound; a number in range, and
// text that is not a number, stay as they are (empty result).
std::optional<std::u16string> SpinTextOnExit(std::u16string_view text, std::int32_t minimum,
                                             std::int32_t maximum);

// One step of the buttons or arrow keys: the value as read plus `delta`,
// clamped into minimum..maximum, as decimal text.
std::u16string SpinStep(std::u16string_view text, std::int32_t delta, std::int32_t minimum,
                        std::int32_t maximum);

// Whether a typed character goes into the box: digits, "+", "-", the decimal
// separator and control characters other than Enter (carriage return).
bool SpinAccepts(char16_t c, char16_t decimalSeparator);

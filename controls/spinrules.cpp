// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/spinrules.h"

#include "rules/integertext.h"

#include <algorithm>

std::int32_t SpinValue(std::u16string_view text, std::int32_t minimum) {
    return ParseInt32(text).value_or(minimum);
}

namespace {
std::u16string Decimal(std::int32_t number) {
    const std::string digits = std::to_string(number);
    return {digits.begin(), digits.end()};
}
} // namespace

std::optional<std::u16string> SpinTextOnExit(std::u16string_view text, std::int32_t minimum,
                                             std::int32_t maximum) {
    const std::optional<std::int32_t> number = ParseInt32(text);
    if (!number || (*number >= minimum && *number <= maximum)) {
        return std::nullopt;
    }
    return Decimal(*number < minimum ? minimum : maximum);
}

std::u16string SpinStep(std::u16string_view text, std::int32_t delta, std::int32_t minimum,
                        std::int32_t maximum) {
    const std::int64_t stepped = std::int64_t{SpinValue(text, minimum)} + delta;
    // The lower bound wins when the range is empty, as it does on reading.
    const std::int64_t clamped =
        std::max<std::int64_t>(std::min<std::int64_t>(stepped, maximum), minimum);
    return Decimal(static_cast<std::int32_t>(clamped));
}

bool SpinAccepts(char16_t c, char16_t decimalSeparator) {
    if (c == u'\r') {
        return false;
    }
    const bool control = c < u' ' || c == u'\x7f';
    const bool digit = c >= u'0' && c <= u'9';
    return control || digit || c == u'+' || c == u'-' || c == decimalSeparator;
}

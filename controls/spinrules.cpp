// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/spinrules.h"

#include <algorithm>

std::optional<std::int32_t> SpinNumber(std::u16string_view text) {
    const bool negative = !text.empty() && text.front() == u'-';
    if (negative || (!text.empty() && text.front() == u'+')) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // The magnitude may reach 2^31 only when negative; every step is checked
    // before it could pass that bound.
    const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
    std::uint32_t magnitude = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint32_t>(c - u'0');
        if (magnitude > (limit - digit) / 10) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + digit;
    }
    // The conversion is modular, so 2^31 negated comes out as the most negative value.
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

std::int32_t SpinValue(std::u16string_view text, std::int32_t minimum) {
    return SpinNumber(text).value_or(minimum);
}

namespace {
std::u16string Decimal(std::int32_t number) {
    const std::string digits = std::to_string(number);
    return {digits.begin(), digits.end()};
}
} // namespace

std::optional<std::u16string> SpinTextOnExit(std::u16string_view text, std::int32_t minimum,
                                             std::int32_t maximum) {
    const std::optional<std::int32_t> number = SpinNumber(text);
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

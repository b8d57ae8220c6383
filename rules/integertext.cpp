// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/integertext.h"

#include <charconv>
#include <system_error>

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+')) {
        text.remove_prefix(1);
    }
    // Reading into an unsigned type takes digits only: no second sign, no space.
    std::uint32_t magnitude = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, magnitude);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
    if (magnitude > limit) {
        return std::nullopt;
    }
    // The conversion is modular, so 2^31 negated comes out as the most negative value.
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

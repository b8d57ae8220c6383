// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The program's one grammar for numbers, read by the games' counter captions and by the time
// boxes: an optional "+" or "-" followed by one or more digits 0-9, nothing else (no spaces, no
// other script's digits), within 32 signed bits. Empty if the text is not one. It is plain C++ in
// a header so that the controls, which link nothing of the rules, read numbers by the same code.
namespace integertext {

template <typename Char>
constexpr std::optional<std::int32_t> Parse(std::basic_string_view<Char> text) {
    const bool negative = !text.empty() && text.front() == Char('-');
    if (negative || (!text.empty() && text.front() == Char('+'))) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // The magnitude may reach 2^31 only when negative; every step is checked before it could
    // pass that bound.
    const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
    std::uint32_t magnitude = 0;
    for (const Char c : text) {
        if (c < Char('0') || c > Char('9')) {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint32_t>(c - Char('0'));
        if (magnitude > (limit - digit) / 10) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + digit;
    }
    // The conversion is modular, so 2^31 negated comes out as the most negative value.
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

} // namespace integertext

// Bytes (a counter's caption) and UTF-16 code units (a time box's text) read alike.
constexpr std::optional<std::int32_t> ParseInt32(std::string_view text) {
    return integertext::Parse(text);
}
constexpr std::optional<std::int32_t> ParseInt32(std::u16string_view text) {
    return integertext::Parse(text);
}

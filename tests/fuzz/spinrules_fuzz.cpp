// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the program's number grammar and the spin box's text rules against a
// small independent model on any text: the input bytes are read as UTF-16
// code units and, for the counters' reading, as bytes; the first four bytes
// also choose the range and the step.
#include "controls/spinrules.h"
#include "rules/integertext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// A decimal integer in 32 bits, by the book: optional sign, then digits only,
// accumulated in a wider type with the bound checked at the end.
std::optional<std::int32_t> ModelNumber(const std::u16string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    __int128 value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return std::nullopt;
        }
        if (value < (__int128{1} << 40)) {
            value = value * 10 + (text[i] - u'0');
        } else {
            value = __int128{1} << 40; // far out of range: stays out of range
        }
    }
    if (negative) {
        value = -value;
    }
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::u16string Decimal(long long n) {
    const std::string s = std::to_string(n);
    return {s.begin(), s.end()};
}

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const std::int32_t minimum = static_cast<std::int8_t>(data[0]) * 50;
    const std::int32_t maximum = minimum + data[1] * 20;
    const std::int32_t delta = static_cast<std::int8_t>(data[2]);
    const char16_t separator = data[3] % 2 ? u',' : u'.';
    std::u16string text((size - 4) / 2, u'\0');
    std::memcpy(text.data(), data + 4, text.size() * 2);

    const std::optional<std::int32_t> number = ModelNumber(text);
    Check(ParseInt32(text) == number);
    const std::string bytes(reinterpret_cast<const char*>(data) + 4, size - 4);
    Check(ParseInt32(bytes) == ModelNumber(std::u16string(data + 4, data + size)));
    Check(SpinValue(text, minimum) == number.value_or(minimum));

    const std::optional<std::u16string> exit = SpinTextOnExit(text, minimum, maximum);
    if (!number || (*number >= minimum && *number <= maximum)) {
        Check(!exit.has_value());
    } else {
        Check(exit == Decimal(*number < minimum ? minimum : maximum));
    }

    long long stepped = static_cast<long long>(number.value_or(minimum)) + delta;
    stepped = stepped > maximum ? maximum : stepped;
    stepped = stepped < minimum ? minimum : stepped;
    Check(SpinStep(text, delta, minimum, maximum) == Decimal(stepped));

    for (const char16_t c : text) {
        const bool expected = c != u'\r' && (c < 0x20 || c == 0x7f || (c >= u'0' && c <= u'9') ||
                                             c == u'+' || c == u'-' || c == separator);
        Check(SpinAccepts(c, separator) == expected);
    }
    return 0;
}

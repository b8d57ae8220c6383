#include "rules/counter.h"

#include "rules/gamewindow.h"

#include <cstdint>
#include <stdexcept>

namespace {

[[noreturn]] void ThrowNotAnInteger(const std::string& caption) {
    throw std::runtime_error("'" + caption + "' is not a valid integer value");
}

// Parses the caption as a 32-bit signed integer, returned as its two's-complement bit pattern.
std::uint32_t ParseInt32Bits(const std::string& caption) {
    constexpr std::uint64_t kMaxMagnitude = 2147483648u; // of a negative value
    std::size_t i = 0;
    bool negative = false;
    if (i < caption.size() && (caption[i] == '+' || caption[i] == '-')) {
        negative = caption[i] == '-';
        ++i;
    }
    if (i == caption.size()) {
        ThrowNotAnInteger(caption);
    }
    std::uint64_t magnitude = 0;
    for (; i < caption.size(); ++i) {
        const char digit = caption[i];
        if (digit < '0' || digit > '9') {
            ThrowNotAnInteger(caption);
        }
        magnitude = magnitude * 10u + static_cast<std::uint64_t>(digit - '0');
        if (magnitude > kMaxMagnitude) {
            ThrowNotAnInteger(caption);
        }
    }
    if (!negative && magnitude == kMaxMagnitude) {
        ThrowNotAnInteger(caption);
    }
    const auto bits = static_cast<std::uint32_t>(magnitude);
    return negative ? 0u - bits : bits;
}

} // namespace

std::string NextCount(const std::string& caption) {
    // Unsigned addition wraps the way the 32-bit counter does; the conversion back is modular.
    const std::uint32_t next = ParseInt32Bits(caption) + 1u;
    return std::to_string(static_cast<std::int32_t>(next));
}

void CountFire(GameWindow& window) {
    window.SetCounterCaption(NextCount(window.CounterCaption()));
}

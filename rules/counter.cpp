// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/counter.h"

#include "rules/commonview.h"
#include "rules/integertext.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

std::string NextCount(const std::string& caption) {
    const std::optional<std::int32_t> count = ParseInt32(caption);
    if (!count) {
        throw std::runtime_error("'" + caption + "' is not a valid integer value");
    }
    // Unsigned addition wraps the way the 32-bit counter does; the conversion back is modular.
    const std::uint32_t next = static_cast<std::uint32_t>(*count) + 1u;
    return std::to_string(static_cast<std::int32_t>(next));
}

void CountFire(CommonView& window) {
    window.SetCounterCaption(NextCount(window.CounterCaption()));
}

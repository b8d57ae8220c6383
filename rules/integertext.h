// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The text as a 32-bit decimal integer: an optional "+" or "-" followed by one or more digits
// 0-9, nothing else (no spaces). Empty if it is not one. Both the counter captions and the time
// boxes read their numbers this way.
std::optional<std::int32_t> ParseInt32(std::string_view text);

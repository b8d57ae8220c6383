// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/random.h"

#include <chrono>

std::uint32_t RandomSeed = 0;

void SeedRandom() {
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    const auto ms = duration_cast<milliseconds>(now).count() % (24LL * 60 * 60 * 1000);
    RandomSeed = static_cast<std::uint32_t>(ms);
}

std::int32_t RandomBelow(std::int32_t n) {
    RandomSeed = RandomSeed * 134775813u + 1u;
    const std::uint64_t product =
        static_cast<std::uint64_t>(RandomSeed) * static_cast<std::uint32_t>(n);
    return static_cast<std::int32_t>(product >> 32);
}

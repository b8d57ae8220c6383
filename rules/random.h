// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The one pseudo-random source both games draw from: a 32-bit linear
// congruential generator whose output is scaled by a 64-bit multiply.
extern std::uint32_t RandomSeed;

// Seeds the generator with the UTC time of day in milliseconds since midnight.
void SeedRandom();

// Advances the state and returns an integer in 0 .. n-1 (0 when n is 0).
std::int32_t RandomBelow(std::int32_t n);

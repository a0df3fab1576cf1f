#pragma once

#include <cstdint>

// The program's one pseudo-random generator: std::mt19937_64, whose output
// the standard fixes for every seed, mapped to a range by a rule of the
// program's own, so that a seed draws the same tickets on every platform and
// standard library.

// A uniform integer from 0 to n - 1; n must be positive. Of the generator's
// 64-bit outputs x, those at or above the largest multiple of n not above
// 2^64 are skipped, and the first other one gives x mod n: every result is
// equally likely.
int Random(int n);

// Seeds the generator from the clock, so that runs started at different
// times draw different sequences.
void SeedRandom();

// Seeds the generator with a fixed value, so that a run can be replayed.
void SeedRandomWith(std::uint64_t seed);

#pragma once

#include <cstdint>

// The program's one pseudo-random generator.

// A uniform integer from 0 to n - 1; n must be positive.
int Random(int n);

// Seeds the generator from the clock, so that runs started at different
// times draw different sequences.
void SeedRandom();

// Seeds the generator with a fixed value, so that a run can be replayed.
void SeedRandomWith(std::uint64_t seed);

#pragma once

#include <cstdint>
#include <random>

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

// A generator of the same kind as the program's one, owned by whoever draws
// from it: the player's side sells its boxes from one of its own, so that the
// main window's sequence is not disturbed. Random(n) maps the output to a
// range by the same rule as the free Random(n).
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) : engine_(seed) {}

    int Random(int n);
    void SeedFromClock();
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

private:
    std::mt19937_64 engine_;
};

// The generator the free Random and DrawTicket(box) draw from.
RandomGenerator& ProgramGenerator();

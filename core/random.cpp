/*
 * Keeps one shared generator behind the free functions and maps its raw output evenly to a range.
 */
#include "core/random.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <random>

RandomGenerator& ProgramGenerator()
{
    // Built on the first call with a fixed seed, so a run that never seeds it repeats the same
    // draws.
    static RandomGenerator generator(std::mt19937_64::default_seed);
    return generator;
}

int RandomGenerator::Random(int n)
{
    // Not std::uniform_int_distribution: each standard library maps the
    // generator's output in its own way.
    const auto range = static_cast<std::uint64_t>(n);
    // 2^64 mod n, computed in 64 bits as (2^64 - n) mod n.
    const std::uint64_t excess = (0 - range) % range;
    // For n = 10 excess is 6, so the top six outputs are drawn again; for a power of two it is 0
    // and none are.
    std::uint64_t x;
    do
        x = engine_();
    while (x > std::numeric_limits<std::uint64_t>::max() - excess);
    return static_cast<int>(x % range);
}

void RandomGenerator::SeedFromClock()
{
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto w = static_cast<std::uint64_t>(wall), s = static_cast<std::uint64_t>(steady);
    // seed_seq keeps 32 bits of each value, hence the halves.
    std::seed_seq seq{std::uint32_t(w), std::uint32_t(w >> 32), std::uint32_t(s), std::uint32_t(s >> 32)};
    engine_.seed(seq);
}

int Random(int n)
{
    return ProgramGenerator().Random(n);
}

void SeedRandom()
{
    ProgramGenerator().SeedFromClock();
}

void SeedRandomWith(std::uint64_t seed)
{
    ProgramGenerator().Seed(seed);
}

#include "core/random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937_64& Generator()
{
    static std::mt19937_64 generator;
    return generator;
}

} // namespace

int Random(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(Generator());
}

void SeedRandom()
{
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto w = static_cast<std::uint64_t>(wall), s = static_cast<std::uint64_t>(steady);
    std::seed_seq seq{std::uint32_t(w), std::uint32_t(w >> 32), std::uint32_t(s), std::uint32_t(s >> 32)};
    Generator().seed(seq);
}

void SeedRandomWith(std::uint64_t seed)
{
    Generator().seed(seed);
}

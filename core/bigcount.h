#pragma once

#include <array>
#include <compare>
#include <cstdint>

// The carries of BigCount's products: GCC and clang have it on every target
// the program builds for, emscripten's included.
__extension__ using WideWord = unsigned __int128;

// A count of combinations of tickets: C(400, 100) needs 321 bits, and no
// count of the player's side is larger. Unsigned, fixed width; a result that
// would not fit is a fault of the caller.
class BigCount {
public:
    static constexpr int Words = 6;

    constexpr BigCount() = default;
    constexpr BigCount(std::uint64_t value) { words_[0] = value; }

    constexpr BigCount& operator+=(const BigCount& other)
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < Words; ++i) {
            const std::uint64_t sum = words_[i] + other.words_[i];
            const std::uint64_t total = sum + carry;
            carry = std::uint64_t(sum < words_[i]) + std::uint64_t(total < sum);
            words_[i] = total;
        }
        return *this;
    }
    friend constexpr BigCount operator+(BigCount a, const BigCount& b) { return a += b; }

    constexpr BigCount& operator*=(std::uint64_t factor)
    {
        WideWord carry = 0;
        for (std::uint64_t& word : words_) {
            const WideWord product = static_cast<WideWord>(word) * factor + carry;
            word = static_cast<std::uint64_t>(product);
            carry = product >> 64;
        }
        return *this;
    }
    friend constexpr BigCount operator*(BigCount a, std::uint64_t factor) { return a *= factor; }

    constexpr bool IsZero() const
    {
        for (const std::uint64_t word : words_)
            if (word != 0)
                return false;
        return true;
    }

    friend constexpr std::strong_ordering operator<=>(const BigCount& a, const BigCount& b)
    {
        for (int i = Words - 1; i >= 0; --i)
            if (a.words_[i] != b.words_[i])
                return a.words_[i] <=> b.words_[i];
        return std::strong_ordering::equal;
    }
    friend constexpr bool operator==(const BigCount&, const BigCount&) = default;

private:
    std::array<std::uint64_t, Words> words_{};
};

// scale * part / whole rounded half away from zero: the q with
// (2q - 1) whole <= 2 scale part < (2q + 1) whole, which must lie in
// 0..most. whole must not be zero.
constexpr std::uint32_t RoundedRatio(const BigCount& part, const BigCount& whole, std::uint32_t scale,
                                     std::uint32_t most)
{
    // The largest q with (2q - 1) whole <= 2 scale part, found by halving.
    const BigCount doubled = part * (2 * std::uint64_t(scale));
    std::uint32_t low = 0, high = most;
    while (low < high) {
        const std::uint32_t middle = low + (high - low + 1) / 2;
        // (2 middle - 1) whole <= doubled, without the subtraction.
        if (whole * (2 * std::uint64_t(middle)) <= doubled + whole)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

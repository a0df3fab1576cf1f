#include "core/graphheights.h"

#include "core/prizeschedule.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <limits>

namespace {

// Both paths share the special cases; a path only supplies the two truncated
// quotients trunc((86 - W) / R * 100) and trunc((S - P) * 0.8 / S * 100).
struct Quotients {
    int winners;
    int profit;
};

template <typename Path>
GraphHeights Heights(int sold, int winnersSold, int paid, Path path)
{
    if (sold < 1) return {0, 0};
    const int left = BoxSize - sold;
    // A sold-out box would divide by zero: its points are fixed.
    if (left <= 0) return {0, 10};
    const Quotients q = path(WinnerTotal - winnersSold, left, sold - paid, sold);
    return {2 * q.winners, std::max(q.profit, 0)};
}

// An x87 extended value: (-1)^negative * significand * 2^exponent, with the
// top significand bit set unless the value is zero.
struct Extended {
    bool negative;
    std::uint64_t significand;
    int exponent;
};

// 0.8 rounded to 64 significant bits; it lies slightly above 0.8.
constexpr Extended EightTenths{false, 0xCCCCCCCCCCCCCCCDu, -64};

Extended FromInt(long long n)
{
    const bool negative = n < 0;
    // Negate in unsigned arithmetic so LLONG_MIN does not overflow.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    if (magnitude == 0) return {false, 0, 0};
    const int shift = std::countl_zero(magnitude);
    return {negative, magnitude << shift, -shift};
}

// Rounds (hi * 2^64 + lo + a fraction that is nonzero when sticky) * 2^exponent
// to 64 significant bits, to nearest with ties to even.
Extended RoundWide(bool negative, std::uint64_t hi, std::uint64_t lo, int exponent, bool sticky)
{
    if (hi == 0) {
        if (lo == 0 && !sticky) return {false, 0, 0};
        hi = lo;
        lo = 0;
        exponent -= 64;
    }
    const int shift = std::countl_zero(hi);
    if (shift > 0) {
        hi = (hi << shift) | (lo >> (64 - shift));
        lo <<= shift;
        exponent -= shift;
    }
    const bool guard = (lo >> 63) != 0;
    sticky = sticky || (lo << 1) != 0;
    if (guard && (sticky || (hi & 1) != 0)) {
        ++hi;
        if (hi == 0) {  // Rounded up to 2^64.
            hi = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return {negative, hi, exponent + 64};
}

Extended Multiply(Extended a, Extended b)
{
    const std::uint64_t mask = 0xFFFFFFFFu;
    const std::uint64_t aLo = a.significand & mask, aHi = a.significand >> 32;
    const std::uint64_t bLo = b.significand & mask, bHi = b.significand >> 32;
    const std::uint64_t lowLow = aLo * bLo;
    const std::uint64_t lowHigh = aLo * bHi;
    const std::uint64_t highLow = aHi * bLo;
    const std::uint64_t highHigh = aHi * bHi;
    // Sum the middle column in 64 bits; each term is below 2^32 so it cannot overflow.
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & mask) + (highLow & mask);
    const std::uint64_t lo = (middle << 32) | (lowLow & mask);
    const std::uint64_t hi = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
    return RoundWide(a.negative != b.negative, hi, lo, a.exponent + b.exponent, false);
}

// Divides by a positive divisor below 2^32: the significand, widened by 64 zero
// bits, is divided 32 bits at a time and a nonzero remainder becomes the sticky bit.
Extended Divide(Extended a, int divisor)
{
    const auto d = static_cast<std::uint64_t>(divisor);
    const std::uint32_t digits[4] = {static_cast<std::uint32_t>(a.significand >> 32),
                                     static_cast<std::uint32_t>(a.significand), 0, 0};
    std::uint64_t quotient[4];
    std::uint64_t remainder = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t part = (remainder << 32) | digits[i];
        quotient[i] = part / d;
        remainder = part % d;
    }
    return RoundWide(a.negative, (quotient[0] << 32) | quotient[1], (quotient[2] << 32) | quotient[3],
                     a.exponent - 64, remainder != 0);
}

int TruncateToInt(Extended x)
{
    std::uint64_t magnitude = 0;
    if (x.significand == 0 || x.exponent <= -64) {
        magnitude = 0;
    } else if (x.exponent < 0) {
        magnitude = x.significand >> -x.exponent;
    } else {
        magnitude = std::numeric_limits<std::uint64_t>::max();  // Saturates below.
    }
    const int value = static_cast<int>(std::min(magnitude, static_cast<std::uint64_t>(INT_MAX)));
    return x.negative ? -value : value;
}

}  // namespace

GraphHeights HeightsByExactRounding(int ticketsSold, int winnersSold, int prizesPaid)
{
    return Heights(ticketsSold, winnersSold, prizesPaid, [](int unsoldWinners, int left, int net, int sold) {
        const Extended hundred = FromInt(100);
        const Extended share = Divide(FromInt(unsoldWinners), left);
        const Extended margin = Divide(Multiply(FromInt(net), EightTenths), sold);
        return Quotients{TruncateToInt(Multiply(share, hundred)), TruncateToInt(Multiply(margin, hundred))};
    });
}

#if STUBWELL_HAS_EXTENDED
GraphHeights HeightsByLongDouble(int ticketsSold, int winnersSold, int prizesPaid)
{
    static_assert(std::numeric_limits<long double>::digits == 64, "needs the x87 extended type");
    return Heights(ticketsSold, winnersSold, prizesPaid, [](int unsoldWinners, int left, int net, int sold) {
        // One named step per operation, so each result is rounded to 64 bits
        // in exactly this order.
        const long double share = static_cast<long double>(unsoldWinners) / left;
        const long double winnersPercent = share * 100;
        const long double scaled = static_cast<long double>(net) * 0xC.CCCCCCCCCCCCCCDp-4L;
        const long double margin = scaled / sold;
        const long double profitPercent = margin * 100;
        // The conversion truncates toward zero.
        return Quotients{static_cast<int>(winnersPercent), static_cast<int>(profitPercent)};
    });
}
#endif

GraphHeights HeightsAfterSale(int ticketsSold, int winnersSold, int prizesPaid)
{
#if STUBWELL_HAS_EXTENDED && !(defined(STUBWELL_EXACT_HEIGHTS) && STUBWELL_EXACT_HEIGHTS == 1)
    return HeightsByLongDouble(ticketsSold, winnersSold, prizesPaid);
#else
    return HeightsByExactRounding(ticketsSold, winnersSold, prizesPaid);
#endif
}

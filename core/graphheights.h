#pragma once

#include <cfloat>

// The heights of the two trend-graph points after a sale, in pixels above the
// graph's zero line (y = 80 - height).
//
// They are computed in x87 extended precision
// (64-bit significand, round to nearest even) one operation at a time:
//   winners = 2 * trunc((86 - W) / R * 100)            (0 when R = 0)
//   profit  = max(0, trunc((S - P) * 0.8L / S * 100))  (10 when R = 0)
// with S tickets sold, R = 400 - S left, W winners sold and P dollars paid.
// The rounding matters: some exact whole numbers come out a hair below and
// truncate one lower (S = 41, P = 0 gives profit 79), and plain double or
// exact arithmetic would draw those points a pixel or two off.
struct GraphHeights {
    int winners;
    int profit;

    bool operator==(const GraphHeights&) const = default;
};

#if defined(LDBL_MANT_DIG) && LDBL_MANT_DIG == 64
#define STUBWELL_HAS_EXTENDED 1
#else
#define STUBWELL_HAS_EXTENDED 0
#endif

// ticketsSold is 1..400 (a value of 400 or more is a sold-out box; below 1
// there is no point to plot and both heights are 0), winnersSold 0..86,
// prizesPaid the dollars paid for them.
// Uses the hardware extended type where long double is one, otherwise (or
// when built with STUBWELL_EXACT_HEIGHTS=1) the emulation below.
GraphHeights HeightsAfterSale(int ticketsSold, int winnersSold, int prizesPaid);

// Emulates each extended-precision operation with integers; portable to
// targets whose long double is plain double (MSVC, ARM64).
GraphHeights HeightsByExactRounding(int ticketsSold, int winnersSold, int prizesPaid);

#if STUBWELL_HAS_EXTENDED
GraphHeights HeightsByLongDouble(int ticketsSold, int winnersSold, int prizesPaid);
#endif

#!/usr/bin/env python3
"""Writes the expected player's chances for 1 to 100 tickets, worked out by
plain counting with Python's unlimited integers, apart from the program's
own code:
    playerchances_reference.py OUTPUT
The box: one $100, two $20, two $15, six $10, ten $5, fifteen $2 and fifty $1
tickets among 400. A player's n tickets are any n of them, all equally
likely; a share is its count over C(400, n), rounded to hundredths of a
percent with halves away from zero."""

import sys
from fractions import Fraction
from math import comb, floor

WINNERS = [(100, 1), (20, 2), (15, 2), (10, 6), (5, 10), (2, 15), (1, 50)]
LOSERS = 400 - sum(count for _, count in WINNERS)
RANGES = [(-100, -51), (-50, -21), (-20, -11), (-10, -1), (0, 0), (1, 10), (11, 50), (51, 100), (101, 10**6)]


def rounded(x, scale):
    return floor(x * scale + Fraction(1, 2))


def share(count, total):
    return f"{{{rounded(Fraction(count, total), 10000)}, {'true' if count else 'false'}}}"


def main(output):
    # ways[(j, s)]: the sets of j winning tickets whose prizes add to s, tier
    # by tier, taking k of a tier's tickets in C(tickets, k) ways.
    ways = {(0, 0): 1}
    for prize, tickets in WINNERS:
        grown = {}
        for (j, s), count in ways.items():
            for k in range(tickets + 1):
                key = (j + k, s + k * prize)
                grown[key] = grown.get(key, 0) + count * comb(tickets, k)
        ways = grown

    lines = ["// Made by tests/core/playerchances_reference.py; not to be edited.",
             "// tickets, {ahead, even, behind, nothing}, average cents, highest result,",
             "// most likely result and its share, the ranges' shares, and two sums of",
             "// the columns: plain and weighted by their place from 1.",
             "{"]
    for n in range(1, 101):
        total = comb(400, n)
        by_result = {}
        for (j, s), count in ways.items():
            if j <= n:
                by_result[s - n] = by_result.get(s - n, 0) + count * comb(LOSERS, n - j)
        assert sum(by_result.values()) == total
        ahead = sum(c for r, c in by_result.items() if r > 0)
        even = by_result.get(0, 0)
        behind = sum(c for r, c in by_result.items() if r < 0)
        nothing = ways[(0, 0)] * comb(LOSERS, n)
        average = Fraction(sum(r * c for r, c in by_result.items()), total)
        average_cents = rounded(average, 100) if average >= 0 else -rounded(-average, 100)
        highest = max(r for r, c in by_result.items() if c)
        most = max(by_result.values())
        likely = min(r for r, c in by_result.items() if c == most)
        ranges = []
        for low, high in RANGES:
            ranges.append(share(sum(c for r, c in by_result.items() if low <= r <= high), total))
        columns = [rounded(Fraction(by_result.get(r, 0), most), 65535) for r in range(-n, highest + 1)]
        weighted = sum((i + 1) * c for i, c in enumerate(columns))
        outcomes = ", ".join(share(c, total) for c in (ahead, even, behind, nothing))
        lines.append(f"    {{{n}, {{{{{outcomes}}}}}, {average_cents}, {highest}, {likely}, {share(most, total)},")
        lines.append(f"     {{{{{', '.join(ranges)}}}}}, {sum(columns)}, {weighted}}},")
    lines.append("}")
    with open(output, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])

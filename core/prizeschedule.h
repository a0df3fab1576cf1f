#pragma once

#include <array>
#include <cstdint>

// A ticket's tier and sale state in one number: 2t is an unsold ticket of
// tier t, 2t + 1 the same ticket sold. It also indexes the ticket pictures.
using TicketCode = std::int32_t;

inline constexpr int BoxSize = 400;
inline constexpr int WinnerTotal = 86;
inline constexpr int TicketPrice = 1;

struct PrizeTier {
    int tier;
    TicketCode unsoldCode;
    TicketCode soldCode;
    int prize;
    int tickets;
    int firstPosition;
    int lastPosition;
    int totalPaid;
};

inline constexpr std::array<PrizeTier, 8> PrizeSchedule{{
    {0, 0, 1, 100, 1, 0, 0, 100},
    {1, 2, 3, 20, 2, 1, 2, 40},
    {2, 4, 5, 15, 2, 3, 4, 30},
    {3, 6, 7, 10, 6, 5, 10, 60},
    {4, 8, 9, 5, 10, 11, 20, 50},
    {5, 10, 11, 2, 15, 21, 35, 30},
    {6, 12, 13, 1, 50, 36, 85, 50},
    {7, 14, 15, 0, 314, 86, 399, 0},
}};

// The highest code of a winning ticket; codes above it lose.
inline constexpr TicketCode LastWinningCode = 12;

consteval bool ScheduleIsConsistent()
{
    int position = 0, winners = 0, paid = 0;
    for (const PrizeTier& t : PrizeSchedule) {
        if (t.unsoldCode != 2 * t.tier || t.soldCode != t.unsoldCode + 1) return false;
        if (t.firstPosition != position || t.lastPosition - t.firstPosition + 1 != t.tickets) return false;
        if (t.totalPaid != t.prize * t.tickets) return false;
        position += t.tickets;
        if (t.prize > 0) winners += t.tickets;
        paid += t.totalPaid;
    }
    return position == BoxSize && winners == WinnerTotal && paid == 360;
}
static_assert(ScheduleIsConsistent());

#include "core/playerchances.h"

#include "core/playercounts.h"

#include <vector>

const PlayerChances& ChancesFor(int tickets)
{
    struct Table {
        std::vector<std::uint16_t> columns;
        std::vector<PlayerChances> chances;
    };
    static const Table table = [] {
        Table t;
        const std::vector<PrizeCounts> counts = CountPrizeTotals(MaxPlayerTickets);
        std::size_t width = 0;
        for (int n = 1; n <= MaxPlayerTickets; ++n)
            width += std::size_t(MaxPlayerGain(n) + n + 1);
        t.columns.resize(width);
        std::span<std::uint16_t> free(t.columns);
        for (int n = 1; n <= MaxPlayerTickets; ++n) {
            t.chances.push_back(ChancesFromCounts(n, counts[n - 1], free));
            free = free.subspan(t.chances.back().columns.size());
        }
        return t;
    }();
    return table.chances[tickets - 1];
}

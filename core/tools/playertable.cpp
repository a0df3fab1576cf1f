// Works out the player's chances for every number of tickets from the prize
// schedule and writes them as the C++ table ChancesFor reads:
//     stubwell_playertable OUTPUT
// The file is rewritten only when its text changes, so that an unchanged
// table compiles nothing again.

#include "core/playercounts.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Share(RoundedShare share)
{
    // Appended piece by piece: GCC 12 warns falsely of overlapping copies on
    // "{" + std::string in an optimised build.
    std::string text = "{";
    text += std::to_string(share.hundredths);
    text += share.nonzero ? ", true}" : ", false}";
    return text;
}

template <std::size_t N>
std::string Shares(const std::array<RoundedShare, N>& shares)
{
    std::string text = "{{";
    for (std::size_t i = 0; i < N; ++i)
        text += (i ? ", " : "") + Share(shares[i]);
    return text + "}}";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    const std::vector<PrizeCounts> counts = CountPrizeTotals(MaxPlayerTickets);
    std::size_t width = 0;
    for (int n = 1; n <= MaxPlayerTickets; ++n)
        width += std::size_t(MaxPlayerGain(n) + n + 1);
    std::vector<std::uint16_t> columns(width);
    std::vector<PlayerChances> chances;
    std::span<std::uint16_t> free(columns);
    for (int n = 1; n <= MaxPlayerTickets; ++n) {
        chances.push_back(ChancesFromCounts(n, counts[n - 1], free));
        free = free.subspan(chances.back().columns.size());
    }

    std::ostringstream out;
    out << "// Made by core/tools/playertable.cpp from the prize schedule; not to be edited.\n"
           "#include \"core/playertable.h\"\n\n#include <cstdint>\n\nnamespace {\n\n"
           "// Each number of tickets' columns, one after another.\n"
           "constexpr std::uint16_t Columns[" << width << "]{";
    for (std::size_t i = 0; i < width; ++i)
        out << (i % 16 == 0 ? "\n    " : " ") << columns[i] << ",";
    out << "\n};\n\n} // namespace\n\n"
           "constexpr std::array<PlayerChances, MaxPlayerTickets> PlayerChancesTable{{\n";
    std::size_t offset = 0;
    for (const PlayerChances& c : chances) {
        out << "    {" << c.tickets << ", " << Shares(c.shares) << ", " << c.averageCents << ", " << c.lowest << ", "
            << c.highest << ", " << c.mostLikely << ", " << Share(c.mostLikelyShare) << ",\n     {Columns + "
            << offset << ", " << c.columns.size() << "}, " << Shares(c.rangeShares) << "},\n";
        offset += c.columns.size();
    }
    out << "}};\n";

    const std::string text = out.str();
    {
        std::ifstream existing(argv[1], std::ios::binary);
        if (existing && std::string(std::istreambuf_iterator<char>(existing), {}) == text)
            return 0;
    }
    const std::filesystem::path path(argv[1]);
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return file.flush() ? 0 : 1;
}

#include "front/playerchart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Chances built from given column heights, as the core gives them: each
// result's share as a fraction of the most likely one's.
struct Chances {
    std::vector<std::uint16_t> columns;
    PlayerChances chances;
};

// A hundred tickets' range of results, every one as likely.
Chances EvenHundredTickets()
{
    Chances made;
    made.chances.tickets = 100;
    made.chances.lowest = -100;
    made.chances.highest = MaxPlayerGain(100);
    made.columns.assign(std::size_t(made.chances.highest - made.chances.lowest + 1), ColumnFull);
    made.chances.mostLikely = -100;
    made.chances.mostLikelyShare = {28, true};
    made.chances.columns = made.columns;
    return made;
}

Argb At(const Pixels& picture, int x, int y)
{
    return picture.pixels[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)];
}

// The colour of each row of a pixel column, bottom (the row over the axis)
// up, as runs: how many rows of each colour.
struct Run {
    int rows;
    Rgb colour;
};
void ExpectRunsUp(const Pixels& picture, int x, std::vector<Run> runs)
{
    int y = picture.height - 2 - ChartTickLength;
    for (const Run& run : runs)
        for (int i = 0; i < run.rows; ++i, --y)
            ASSERT_EQ(At(picture, x, y), Opaque(run.colour)) << "x " << x << ", y " << y;
}

// One ticket's results: -$1 for 314 tickets of the 400, $0 for 50, +$1 for
// 15, +$4 for 10, +$9 for 6, +$14 and +$19 for 2 each, +$99 for 1.
TEST(PlayerChart, OneTicketHasAColumnOfSevenPixelsForEachDollar)
{
    const PlayerChances& one = ChancesFor(1);
    const ChartColumns columns = ChartColumnsFor(one);
    EXPECT_EQ(columns.dollarsPerColumn, 1);
    EXPECT_EQ(columns.pixelsPerColumn, 7);
    EXPECT_EQ(columns.left, 7);
    const Pixels chart = PlayerChartPicture(one);
    ASSERT_EQ(chart.width, ChartArea.width);
    ASSERT_EQ(chart.height, ChartArea.height);
    // Heights: the share against the tallest's (314 tickets), of 240 rows,
    // rounded; the zero line shows over the zero column.
    const struct {
        int dollars, rows;
        Rgb colour;
    } cases[] = {
        {-1, 240, ChartLossColour}, {0, 38, ChartZeroColour}, {1, 11, ChartGainColour}, {4, 8, ChartGainColour},
        {9, 5, ChartGainColour},    {14, 2, ChartGainColour}, {19, 2, ChartGainColour}, {99, 1, ChartGainColour},
        {50, 0, ChartGainColour},
    };
    for (const auto& c : cases) {
        const int left = 7 + 7 * (c.dollars + 1);
        for (int x = left; x < left + 7; ++x) {
            const Rgb above = c.dollars == 0 && x == 17 ? ChartLineColour : ChartBackground;
            ExpectRunsUp(chart, x, {{c.rows, c.colour}, {240 - c.rows, above}, {2, ChartBackground}});
        }
    }
    // Nothing beside the columns.
    for (int x : {0, 6, 714, 721})
        ExpectRunsUp(chart, x, {{242, ChartBackground}});
}

TEST(PlayerChart, NarrowChartsSumEqualRangesOfDollarsAndLeaveOutWhatIsTooRare)
{
    const PlayerChances& one = ChancesFor(1);
    // At 60 pixels, two dollars a column from -2: 51 columns of one pixel,
    // from x = 4. Zero and +1 share a column, zero's share at its bottom.
    const ChartColumns columns = ChartColumnsFor(one, 60);
    EXPECT_EQ(columns.dollarsPerColumn, 2);
    EXPECT_EQ(columns.firstDollar, -2);
    EXPECT_EQ(columns.count, 51);
    EXPECT_EQ(columns.pixelsPerColumn, 1);
    EXPECT_EQ(columns.left, 4);
    const Pixels narrow = PlayerChartPicture(one, nullptr, 60, ChartArea.height);
    ExpectRunsUp(narrow, 4, {{240, ChartLossColour}});
    ExpectRunsUp(narrow, 5, {{38, ChartZeroColour}, {12, ChartGainColour}, {1, ChartLineColour}});
    ExpectRunsUp(narrow, 6, {{1, ChartBackground}});
    ExpectRunsUp(narrow, 7, {{8, ChartGainColour}, {1, ChartBackground}});
    ExpectRunsUp(narrow, 54, {{1, ChartGainColour}, {1, ChartBackground}});

    // 21 rows high: +99 (0.07 of a row), +14 and +19 (0.13) draw nothing.
    const Pixels low = PlayerChartPicture(one, nullptr, ChartArea.width, 30);
    for (int dollars : {14, 19, 99})
        ExpectRunsUp(low, 7 + 7 * (dollars + 1), {{1, ChartBackground}});
    ExpectRunsUp(low, 7 + 7 * 5, {{1, ChartGainColour}, {1, ChartBackground}});

    // A hundred tickets' 361 results at 150 pixels: five dollars a column,
    // each full one as tall as the others; the last holds $260 alone.
    const Chances hundred = EvenHundredTickets();
    const ChartColumns grouped = ChartColumnsFor(hundred.chances, 150);
    EXPECT_EQ(grouped.dollarsPerColumn, 5);
    EXPECT_EQ(grouped.firstDollar, -100);
    EXPECT_EQ(grouped.count, 73);
    EXPECT_EQ(grouped.pixelsPerColumn, 2);
    EXPECT_EQ(grouped.left, 2);
    const Pixels wide = PlayerChartPicture(hundred.chances, nullptr, 150, ChartArea.height);
    for (int column = 0; column < 72; ++column) {
        const int x = 2 + 2 * column;
        if (column == 20)
            ExpectRunsUp(wide, x, {{48, ChartZeroColour}, {192, ChartGainColour}, {2, ChartBackground}});
        else
            ExpectRunsUp(wide, x + 1, {{240, column < 20 ? ChartLossColour : ChartGainColour}, {2, ChartBackground}});
    }
    ExpectRunsUp(wide, 146, {{48, ChartGainColour}, {194, ChartBackground}});
    EXPECT_EQ(ChartColumnsFor(hundred.chances).dollarsPerColumn, 1);
    EXPECT_EQ(ChartColumnsFor(hundred.chances).pixelsPerColumn, 2);
}

TEST(PlayerChart, TicksStandAtNiceStepsOfDollarsUnderTheirColumns)
{
    const Chances hundred = EvenHundredTickets();
    const struct {
        const PlayerChances* chances;
        int width;
        int first, step, count;
        int firstX, pixelsPerStep;
    } cases[] = {
        // Seven pixels a dollar: $10 a tick, from the middle of the $0 column.
        {&ChancesFor(1), ChartArea.width, 0, 10, 10, 17, 70},
        {&hundred.chances, ChartArea.width, -100, 20, 19, 1, 40},
        // Two pixels for five dollars: $100 a tick, at the left of theirs.
        {&hundred.chances, 150, -100, 100, 4, 2, 40},
    };
    for (const auto& c : cases) {
        const std::vector<ChartTick> ticks = ChartTicks(*c.chances, c.width);
        ASSERT_EQ(ticks.size(), std::size_t(c.count)) << c.width;
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(ticks[std::size_t(i)], (ChartTick{c.firstX + i * c.pixelsPerStep, c.first + i * c.step}));
        const Pixels chart = PlayerChartPicture(*c.chances, nullptr, c.width, ChartArea.height);
        const int axis = ChartArea.height - 1 - ChartTickLength;
        for (const ChartTick& tick : ticks)
            for (int y = axis; y < ChartArea.height; ++y)
                EXPECT_EQ(At(chart, tick.x, y), Opaque(ChartLineColour)) << tick.amount << ", y " << y;
        EXPECT_EQ(At(chart, ticks[0].x + 1, axis + 1), Opaque(ChartBackground));
        EXPECT_EQ(At(chart, ticks[0].x + 1, axis), Opaque(ChartLineColour));
    }
}

TEST(PlayerChart, ASaleMarksEachColumnAtItsShareAmongThePlayers)
{
    const PlayerChances& one = ChancesFor(1);
    PlayerTally tally;
    tally.tickets = 1;
    tally.boxes = 1;
    tally.players = 400;
    // Rows: 242 less the share against the exact 78.50%, of 240 rows. +50
    // has no exact column; no one had +1.
    const struct {
        int dollars, players, markRow;
    } cases[] = {{-1, 294, 242 - 225}, {0, 100, 242 - 76}, {4, 5, 242 - 4}, {50, 1, 242 - 1}, {1, 0, -1}};
    for (const auto& c : cases)
        tally.results[std::size_t(c.dollars + MaxPlayerTickets)] = c.players;
    const Pixels plain = PlayerChartPicture(one);
    const Pixels sold = PlayerChartPicture(one, &tally);
    for (const auto& c : cases) {
        const int left = 7 + 7 * (c.dollars + 1);
        for (int y = 0; y < ChartArea.height; ++y)
            for (int x = left; x < left + 7; ++x)
                EXPECT_EQ(At(sold, x, y), y == c.markRow ? Opaque(ChartSimulatedColour) : At(plain, x, y))
                    << c.dollars << ": " << x << ", " << y;
    }

    PlayerTally other = tally;
    other.tickets = 2;
    EXPECT_EQ(PlayerChartPicture(one, &other).pixels, plain.pixels);
}

// A chart drawn over the last one, through steps of the track bar and
// sales, is the same picture as drawn whole, and every pixel it changed lies
// in the areas it gives; drawn in ImageData's order, it is that picture
// with red and blue swapped.
TEST(PlayerChart, DrawnOverTheLastIsTheChartDrawnWhole)
{
    // Tickets and boxes sold to such players: up and down by one and two,
    // across the widths of a column, from one to a hundred and back, a sale
    // going on and one dropped.
    const struct {
        int tickets, boxes;
    } steps[] = {{20, 0},  {21, 0}, {22, 0},  {20, 0},  {19, 0},  {1, 0},  {100, 0}, {1, 0},  {2, 0},
                 {35, 0},  {36, 0}, {34, 0},  {86, 0},  {87, 0},  {99, 0}, {100, 0}, {98, 0}, {20, 0},
                 {20, 2},  {20, 9}, {21, 0},  {21, 4},  {100, 0}, {100, 3}, {1, 0},  {1, 5},  {1, 0},
                 {100, 0}};
    for (const auto& [width, bandWidth] : {std::pair{ChartArea.width, PlayerChartDrawing::BandWidth},
                                           std::pair{150, PlayerChartDrawing::BandWidth}, std::pair{ChartArea.width, 2}}) {
        Pixels picture = MakePixels(width, ChartArea.height, Opaque(ChartBackground));
        PlayerChartDrawing drawing(ChannelOrder::Argb, bandWidth);
        Pixels inImageDataOrder = MakePixels(width, ChartArea.height, 0);
        PlayerChartDrawing imageDataDrawing(ChannelOrder::ImageData);
        for (const auto& step : steps) {
            std::optional<PlayerTally> tally;
            if (step.boxes > 0) {
                RandomGenerator generator(std::uint64_t(step.tickets * 100 + step.boxes));
                TicketBox box;
                tally = NewTally(step.tickets);
                while (tally->boxes < step.boxes)
                    SellBoxToPlayers(box, generator, *tally);
            }
            const PlayerTally* sold = tally ? &*tally : nullptr;
            const Pixels before = picture;
            const std::vector<Rect> changed = drawing.Draw(Span(picture), ChancesFor(step.tickets), sold);
            const Pixels whole = PlayerChartPicture(ChancesFor(step.tickets), sold, width, ChartArea.height);
            ASSERT_EQ(picture.pixels, whole.pixels) << width << ": " << step.tickets << ", " << step.boxes;
            // Over the plot, each area within one band.
            for (const Rect& r : changed) {
                if (r.top + r.height <= ChartAxisY && r.width < width) {
                    EXPECT_EQ(r.left / bandWidth, (r.left + r.width - 1) / bandWidth) << bandWidth << ": " << r.left;
                }
            }
            imageDataDrawing.Draw(Span(inImageDataOrder), ChancesFor(step.tickets), sold);
            std::vector<std::uint32_t> swapped = whole.pixels;
            for (std::uint32_t& p : swapped)
                p = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
            ASSERT_EQ(inImageDataOrder.pixels, swapped) << width << ": " << step.tickets << ", " << step.boxes;
            for (int y = 0; y < picture.height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const bool inside = std::any_of(changed.begin(), changed.end(), [&](const Rect& r) {
                        return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
                    });
                    if (!inside) {
                        ASSERT_EQ(At(picture, x, y), At(before, x, y))
                            << width << ": " << step.tickets << ", " << step.boxes << " at " << x << ", " << y;
                    }
                }
            }
        }
    }
}

} // namespace

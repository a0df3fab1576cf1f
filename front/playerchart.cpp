#include "front/playerchart.h"

#include "front/lines.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr std::array<int, 10> NiceSteps{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};

int FloorDiv(int a, int b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

int AxisY(int height)
{
    return height - 1 - ChartTickLength;
}

// value of total, in pixels of height, rounded half up: a share under half
// a pixel draws nothing.
int Scaled(std::int64_t value, std::int64_t total, int height)
{
    return int((2 * value * height + total) / (2 * total));
}

void FillColumn(PixelSpan picture, int left, int width, int top, int bottom, Argb colour)
{
    width = std::min(width, picture.width - left);
    for (int y = std::max(top, 0); y < bottom && width > 0; ++y)
        std::fill_n(picture.Row(y) + left, width, colour);
}

} // namespace

ChartColumns ChartColumnsFor(const PlayerChances& chances, int width)
{
    ChartColumns columns;
    for (const int dollars : NiceSteps) {
        columns.dollarsPerColumn = dollars;
        columns.firstDollar = FloorDiv(chances.lowest, dollars) * dollars;
        columns.count = FloorDiv(chances.highest, dollars) - FloorDiv(chances.lowest, dollars) + 1;
        if (columns.count <= width)
            break;
    }
    columns.pixelsPerColumn = std::max(width / columns.count, 1);
    columns.left = std::max((width - columns.count * columns.pixelsPerColumn) / 2, 0);
    return columns;
}

int ChartDollarX(const ChartColumns& columns, int dollars)
{
    const int offset = dollars - columns.firstDollar;
    const int column = offset / columns.dollarsPerColumn;
    const int within = offset % columns.dollarsPerColumn;
    return columns.left + column * columns.pixelsPerColumn +
           (2 * within + 1) * columns.pixelsPerColumn / (2 * columns.dollarsPerColumn);
}

std::vector<ChartTick> ChartTicks(const PlayerChances& chances, int width)
{
    const ChartColumns columns = ChartColumnsFor(chances, width);
    int step = NiceSteps.back();
    for (const int s : NiceSteps)
        if (s * columns.pixelsPerColumn >= MoneyLabelRoom * columns.dollarsPerColumn) {
            step = s;
            break;
        }
    std::vector<ChartTick> ticks;
    for (int amount = -FloorDiv(-chances.lowest, step) * step; amount <= chances.highest; amount += step)
        ticks.push_back({ChartDollarX(columns, amount), amount});
    return ticks;
}

void DrawPlayerChart(PixelSpan picture, const PlayerChances& chances, const PlayerTally* tally)
{
    const ChartColumns columns = ChartColumnsFor(chances, picture.width);
    const int axisY = AxisY(picture.height);
    const int plotHeight = axisY - ChartPlotTop;
    for (int y = 0; y < picture.height; ++y)
        std::fill_n(picture.Row(y), picture.width, Opaque(ChartBackground));

    const int zeroX = ChartDollarX(columns, 0);
    DrawLine(picture, {zeroX, ChartPlotTop}, {zeroX, axisY}, Opaque(ChartLineColour));

    // Each column's share, in the fractions of the most likely result's
    // share the columns are given in.
    std::vector<std::int64_t> shares(std::size_t(columns.count), 0);
    const auto columnOf = [&](int dollars) {
        return std::size_t((dollars - columns.firstDollar) / columns.dollarsPerColumn);
    };
    for (int dollars = chances.lowest; dollars <= chances.highest; ++dollars)
        shares[columnOf(dollars)] += chances.columns[std::size_t(dollars - chances.lowest)];
    const std::int64_t tallest = std::max<std::int64_t>(*std::max_element(shares.begin(), shares.end()), 1);
    const std::int64_t zeroShare = chances.columns[std::size_t(-chances.lowest)];

    const int width = columns.pixelsPerColumn;
    for (int column = 0; column < columns.count; ++column) {
        const int x = columns.left + column * width;
        const int first = columns.firstDollar + column * columns.dollarsPerColumn;
        const int top = axisY - Scaled(shares[std::size_t(column)], tallest, plotHeight);
        if (first + columns.dollarsPerColumn <= 0) {
            FillColumn(picture, x, width, top, axisY, Opaque(ChartLossColour));
        } else if (first > 0) {
            FillColumn(picture, x, width, top, axisY, Opaque(ChartGainColour));
        } else {
            const int zeroTop = axisY - Scaled(zeroShare, tallest, plotHeight);
            FillColumn(picture, x, width, top, zeroTop, Opaque(ChartGainColour));
            FillColumn(picture, x, width, zeroTop, axisY, Opaque(ChartZeroColour));
        }
    }

    const int right = columns.left + columns.count * width;
    DrawLine(picture, {columns.left, axisY}, {right, axisY}, Opaque(ChartLineColour));
    for (const ChartTick& tick : ChartTicks(chances, picture.width))
        DrawLine(picture, {tick.x, axisY + 1}, {tick.x, axisY + 1 + ChartTickLength}, Opaque(ChartLineColour));

    if (!tally || tally->tickets != chances.tickets || tally->players == 0 || chances.mostLikelyShare.hundredths == 0)
        return;
    // The simulated share of a column against the tallest exact one. The
    // exact columns are fractions of the most likely result's share, which is
    // known to a hundredth of a percent: close enough for a mark a pixel
    // high.
    std::vector<std::int64_t> players(std::size_t(columns.count), 0);
    for (int dollars = chances.lowest; dollars <= chances.highest; ++dollars)
        players[columnOf(dollars)] += tally->results[std::size_t(dollars + MaxPlayerTickets)];
    const std::int64_t scale = tally->players * tallest * chances.mostLikelyShare.hundredths;
    for (int column = 0; column < columns.count; ++column) {
        const std::int64_t sold = players[std::size_t(column)];
        if (sold == 0)
            continue;
        const int height = Scaled(sold * ColumnFull * 10000, scale, plotHeight);
        if (height == 0)
            continue;
        const int x = columns.left + column * width;
        const int y = std::max(axisY - height, 0);
        FillColumn(picture, x, width, y, y + 1, Opaque(ChartSimulatedColour));
    }
}

Pixels PlayerChartPicture(const PlayerChances& chances, const PlayerTally* tally, int width, int height)
{
    Pixels picture = MakePixels(width, height, Opaque(ChartBackground));
    DrawPlayerChart(Span(picture), chances, tally);
    return picture;
}

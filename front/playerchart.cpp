/*
 * Turns a player's chances, and optionally a tally of simulated players, into a bar chart of
 * dollar results painted straight into pixels. ChartColumnsFor fixes how dollars map to pixel
 * columns, and ColumnShapes turns shares into row numbers and colours. From those shapes
 * DrawPlayerChart paints the whole picture, while PlayerChartDrawing::Draw compares them with the
 * ones it remembers for each x and rewrites only the rows that differ. Both ways have to give the
 * same pixels, so a change to the layering in one needs the same change in the other.
 */
#include "front/playerchart.h"

#include "front/lines.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr std::array<int, 10> NiceSteps{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};

// Division rounded down for negative amounts too, where C++ rounds towards zero: -7 / 5 gives -1
// with a remainder, so the result is -2. Without this the column beside zero would mix losses with
// gains.
int FloorDiv(int a, int b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The axis row leaves exactly ChartTickLength rows below it for the ticks; the plot is the rows
// above it.
int AxisY(int height)
{
    return height - 1 - ChartTickLength;
}

// value of total, in pixels of height, rounded half up: a share under half
// a pixel draws nothing.
int Scaled(std::int64_t value, std::int64_t total, int height)
{
    // Rounding in integers: 1 of 3 at height 100 is (200 + 3) / 6 = 33. It holds for a value of
    // zero or more and needs a positive total.
    return int((2 * value * height + total) / (2 * total));
}

// The chart's colours, in the channel order it is drawn in.
struct Palette {
    Argb background, loss, zero, gain, simulated, line;
};

Palette PaletteFor(ChannelOrder order)
{
    const auto in = [order](Rgb rgb) {
        const Argb argb = Opaque(rgb);
        // Alpha and green stay in place while red and blue change places: 0xff102030 becomes
        // 0xff302010.
        return order == ChannelOrder::Argb ? argb
                                           : (argb & 0xff00ff00u) | ((argb >> 16) & 0xffu) | ((argb & 0xffu) << 16);
    };
    return {in(ChartBackground), in(ChartLossColour), in(ChartZeroColour), in(ChartGainColour), in(ChartSimulatedColour),
            in(ChartLineColour)};
}

void FillColumn(PixelSpan picture, int left, int width, int top, int bottom, Argb colour)
{
    // Clips at the right edge and the top only; left must not be negative and bottom must lie
    // within the picture. A bottom at or above top fills nothing, which is how an empty part of a
    // column is passed.
    width = std::min(width, picture.width - left);
    for (int y = std::max(top, 0); y < bottom && width > 0; ++y)
        std::fill_n(picture.Row(y) + left, width, colour);
}

} // namespace

// Takes the first step whose columns fit the width, or the largest step if none does. With results
// from -3 to 12 and 10 pixels, steps of 1 need 16 columns; steps of 2 start at -4 and need 9, so
// they are taken. As firstDollar is a multiple of the step, a column boundary falls exactly at 0.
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
    // At least one pixel, even if the columns then run past the right edge; what is left over is
    // split between the margins.
    columns.pixelsPerColumn = std::max(width / columns.count, 1);
    columns.left = std::max((width - columns.count * columns.pixelsPerColumn) / 2, 0);
    return columns;
}

// The middle of the dollar's own part of its column. One dollar per column of 5 pixels gives
// offset 2; the third of five dollars in a column of 10 pixels gives 5 * 10 / 10 = 5. The amount
// must not be below firstDollar, as the division here rounds towards zero.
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
    // The smallest step that leaves MoneyLabelRoom pixels between ticks, compared by
    // cross-multiplying so that no fraction is lost. The largest step stands if none gives that
    // room.
    int step = NiceSteps.back();
    for (const int s : NiceSteps)
        if (s * columns.pixelsPerColumn >= MoneyLabelRoom * columns.dollarsPerColumn) {
            step = s;
            break;
        }
    std::vector<ChartTick> ticks;
    // The double negation rounds up to the first multiple of step inside the range: lowest -7 with
    // step 5 gives -5.
    for (int amount = -FloorDiv(-chances.lowest, step) * step; amount <= chances.highest; amount += step)
        ticks.push_back({ChartDollarX(columns, amount), amount});
    return ticks;
}

namespace {

using ColumnShape = PlayerChartDrawing::PixelColumn;

std::vector<ColumnShape> ColumnShapes(const ChartColumns& columns, const PlayerChances& chances,
                                      const PlayerTally* tally, int axisY, const Palette& colours)
{
    const int plotHeight = axisY - ChartPlotTop;
    // Each column's share, in the fractions of the most likely result's
    // share the columns are given in.
    std::vector<std::int64_t> shares(std::size_t(columns.count), 0);
    const auto columnOf = [&](int dollars) {
        return std::size_t((dollars - columns.firstDollar) / columns.dollarsPerColumn);
    };
    for (int dollars = chances.lowest; dollars <= chances.highest; ++dollars)
        shares[columnOf(dollars)] += chances.columns[std::size_t(dollars - chances.lowest)];
    // At least 1, as Scaled divides by it.
    const std::int64_t tallest = std::max<std::int64_t>(*std::max_element(shares.begin(), shares.end()), 1);
    // Index 0 of chances.columns is the lowest result, so this is the share of breaking even;
    // lowest must not be above 0.
    const std::int64_t zeroShare = chances.columns[std::size_t(-chances.lowest)];

    std::vector<ColumnShape> shapes(std::size_t(columns.count));
    for (int column = 0; column < columns.count; ++column) {
        ColumnShape& shape = shapes[std::size_t(column)];
        const int first = columns.firstDollar + column * columns.dollarsPerColumn;
        shape.top = axisY - Scaled(shares[std::size_t(column)], tallest, plotHeight);
        // For a step of 5, the column -5 to -1 is all loss and 5 to 9 all gain. The one from 0 to
        // 4 is stacked, breaking even at the bottom and gains above. Elsewhere zeroTop is the axis
        // row, which leaves the lower part empty.
        if (first + columns.dollarsPerColumn <= 0) {
            shape = {shape.top, axisY, colours.loss, colours.loss};
        } else if (first > 0) {
            shape = {shape.top, axisY, colours.gain, colours.gain};
        } else {
            shape = {shape.top, axisY - Scaled(zeroShare, tallest, plotHeight), colours.gain, colours.zero};
        }
    }

    // A tally for another number of tickets would be set against the wrong chances, and zero
    // players or a zero share would make the divisor below zero.
    if (!tally || tally->tickets != chances.tickets || tally->players == 0 || chances.mostLikelyShare.hundredths == 0)
        return shapes;
    // The simulated share of a column against the tallest exact one. The
    // exact columns are fractions of the most likely result's share, which is
    // known to a hundredth of a percent: close enough for a mark a pixel
    // high.
    std::vector<std::int64_t> players(std::size_t(columns.count), 0);
    for (int dollars = chances.lowest; dollars <= chances.highest; ++dollars)
        players[columnOf(dollars)] += tally->results[std::size_t(dollars + MaxPlayerTickets)];
    // Both sides of the ratio are multiplied out to stay in integers. If 10 of 100 players land in
    // a column, the most likely share is 2000 hundredths and tallest equals ColumnFull, the mark
    // stands at 10 * 10000 / (100 * 2000), half the plot's height.
    const std::int64_t scale = tally->players * tallest * chances.mostLikelyShare.hundredths;
    for (int column = 0; column < columns.count; ++column) {
        const std::int64_t sold = players[std::size_t(column)];
        if (sold == 0)
            continue;
        const int height = Scaled(sold * ColumnFull * 10000, scale, plotHeight);
        // A simulated share can exceed the tallest exact one, so the mark is held at the picture's
        // top row. A height of 0 gets no mark, since it would fall on the axis.
        if (height != 0)
            shapes[std::size_t(column)].mark = std::max(axisY - height, 0);
    }
    return shapes;
}

// The axis and the ticks under it, the whole width.
void DrawAxis(PixelSpan picture, const PlayerChances& chances, const ChartColumns& columns, int axisY, Argb line)
{
    const int right = columns.left + columns.count * columns.pixelsPerColumn;
    DrawLine(picture, {columns.left, axisY}, {right, axisY}, line);
    for (const ChartTick& tick : ChartTicks(chances, picture.width))
        DrawLine(picture, {tick.x, axisY + 1}, {tick.x, axisY + 1 + ChartTickLength}, line);
}

} // namespace

void DrawPlayerChart(PixelSpan picture, const PlayerChances& chances, const PlayerTally* tally, ChannelOrder order)
{
    const Palette colours = PaletteFor(order);
    const ChartColumns columns = ChartColumnsFor(chances, picture.width);
    const int axisY = AxisY(picture.height);
    for (int y = 0; y < picture.height; ++y)
        std::fill_n(picture.Row(y), picture.width, colours.background);

    // Drawn before the columns, so that it shows only above the column it crosses.
    const int zeroX = ChartDollarX(columns, 0);
    DrawLine(picture, {zeroX, ChartPlotTop}, {zeroX, axisY}, colours.line);

    const std::vector<ColumnShape> shapes = ColumnShapes(columns, chances, tally, axisY, colours);
    const int width = columns.pixelsPerColumn;
    for (int column = 0; column < columns.count; ++column) {
        const ColumnShape& shape = shapes[std::size_t(column)];
        const int x = columns.left + column * width;
        FillColumn(picture, x, width, shape.top, shape.zeroTop, shape.upper);
        FillColumn(picture, x, width, shape.zeroTop, axisY, shape.lower);
    }
    DrawAxis(picture, chances, columns, axisY, colours.line);
    // Marks go on last, over the columns; a negative mark means there is none.
    for (int column = 0; column < columns.count; ++column)
        if (const int mark = shapes[std::size_t(column)].mark; mark >= 0)
            FillColumn(picture, columns.left + column * width, width, mark, mark + 1, colours.simulated);
}

namespace {

// The colours of the plot's rows of one column of pixels, top down, as runs:
// a column, the zero line over it and a mark take at most six.
struct Stripe {
    struct Run {
        // The row after the run's last; a run starts where the one before it ends.
        int end;
        Argb colour;
    };
    std::array<Run, 6> runs{};
    int count = 0;

    void Add(int end, Argb colour)
    {
        // Empty runs are dropped, so the ends strictly increase.
        if (end > (count == 0 ? 0 : runs[std::size_t(count - 1)].end))
            runs[std::size_t(count++)] = {end, colour};
    }

    // Rows from to to, within the stripe, in colour over what was there.
    void Paint(int from, int to, Argb colour)
    {
        from = std::max(from, 0);
        to = std::min(to, runs[std::size_t(count - 1)].end);
        if (from >= to)
            return;
        // Rebuilds the list, splitting the runs that the painted rows cut. Runs ending at 5 and
        // 20, painted from 8 to 9, become runs ending at 5, 8, 9 and 20. The stripe must already
        // have a run.
        std::array<Run, 6> painted{};
        int painting = 0;
        int start = 0;
        bool placed = false;
        for (int i = 0; i < count; ++i) {
            const Run run = runs[std::size_t(i)];
            if (start < from)
                painted[std::size_t(painting++)] = {std::min(run.end, from), run.colour};
            if (!placed && run.end > from) {
                painted[std::size_t(painting++)] = {to, colour};
                placed = true;
            }
            if (run.end > to)
                painted[std::size_t(painting++)] = run;
            start = run.end;
        }
        runs = painted;
        count = painting;
    }
};

// The plot's rows of a column of pixels as the whole drawing leaves them:
// the zero line under the columns, the mark over them.
Stripe StripeOf(const ColumnShape& shape, int axisY, const Palette& colours)
{
    Stripe stripe;
    if (shape.line) {
        stripe.Add(ChartPlotTop, colours.background);
        stripe.Add(shape.top, colours.line);
    } else {
        stripe.Add(shape.top, colours.background);
    }
    stripe.Add(shape.zeroTop, shape.upper);
    stripe.Add(axisY, shape.lower);
    if (shape.mark >= 0)
        stripe.Paint(shape.mark, shape.mark + 1, colours.simulated);
    return stripe;
}

// An area a drawing wrote, grown to take in more.
struct Written {
    // Right and bottom are exclusive; right not beyond left means nothing has been written yet.
    int left = 0, top = 0, right = 0, bottom = 0;

    void Add(int x, int y, int width, int height)
    {
        if (right <= left) {
            *this = {x, y, x + width, y + height};
            return;
        }
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + width);
        bottom = std::max(bottom, y + height);
    }

    void PutIn(std::vector<Rect>& areas) const
    {
        if (right > left)
            areas.push_back({left, top, right - left, bottom - top});
    }
};

} // namespace

// The picture must still hold what the previous call left in it, as unchanged pixels are not
// written again. A new size draws everything. The returned list of written areas is the object's
// own and is cleared by the next call.
const std::vector<Rect>& PlayerChartDrawing::Draw(PixelSpan picture, const PlayerChances& chances,
                                                  const PlayerTally* tally)
{
    written_.clear();
    const int axisY = AxisY(picture.height);
    const bool first = picture.width != width_ || picture.height != height_;
    width_ = picture.width;
    height_ = picture.height;
    // A picture too low for a plot above its axis is drawn whole each time.
    if (first || axisY <= ChartPlotTop) {
        DrawPlayerChart(picture, chances, tally, order_);
        written_.push_back({0, 0, picture.width, picture.height});
    }
    // Nothing is remembered here, which does no harm: the same size comes back to this branch, and
    // another size counts as first.
    if (axisY <= ChartPlotTop)
        return written_;

    const ChartColumns columns = ChartColumnsFor(chances, picture.width);
    const Palette colours = PaletteFor(order_);
    const std::vector<ColumnShape> shapes = ColumnShapes(columns, chances, tally, axisY, colours);
    const int zeroX = ChartDollarX(columns, 0);
    const ColumnShape blank{axisY, axisY, colours.background, colours.background};
    const int right = columns.left + columns.count * columns.pixelsPerColumn;
    shown_.resize(std::size_t(picture.width), blank);
    Written band;
    for (int x = 0; x < picture.width; ++x) {
        // Areas are gathered per band of bandWidth_ pixels, so that changes far apart do not join
        // into one wide area.
        if (x % bandWidth_ == 0) {
            band.PutIn(written_);
            band = {};
        }
        ColumnShape now = x >= columns.left && x < right
                              ? shapes[std::size_t((x - columns.left) / columns.pixelsPerColumn)]
                              : blank;
        now.line = x == zeroX;
        ColumnShape& last = shown_[std::size_t(x)];
        // After a whole drawing the pixels are already right, and the loop only records the shapes
        // for the next call.
        if (!first && !(now == last)) {
            // Both stripes' runs merged: each stretch keeps one colour in each.
            const Stripe was = StripeOf(last, axisY, colours), is = StripeOf(now, axisY, colours);
            // Both stripes end exactly at axisY, so i and j stay within their runs until the loop
            // stops.
            for (int y = 0, i = 0, j = 0; y < axisY;) {
                const Stripe::Run from = was.runs[std::size_t(i)], to = is.runs[std::size_t(j)];
                const int end = std::min(from.end, to.end);
                if (from.colour != to.colour) {
                    for (int row = y; row < end; ++row)
                        picture.Row(row)[x] = to.colour;
                    band.Add(x, y, 1, end - y);
                }
                y = end;
                i += from.end == end;
                j += to.end == end;
            }
        }
        last = now;
    }
    band.PutIn(written_);

    // The axis where the columns' extent moved, the ticks where they moved.
    std::vector<ChartTick> ticks = ChartTicks(chances, picture.width);
    if (!first && (columns.left != axisLeft_ || right != axisRight_)) {
        std::fill_n(picture.Row(axisY), picture.width, colours.background);
        DrawLine(picture, {columns.left, axisY}, {right, axisY}, colours.line);
        written_.push_back({0, axisY, picture.width, 1});
    }
    if (!first && ticks != ticks_) {
        // Old ticks are erased before the new ones are drawn; the other way round, a tick that
        // kept its x would vanish.
        for (const ChartTick& tick : ticks_)
            DrawLine(picture, {tick.x, axisY + 1}, {tick.x, axisY + 1 + ChartTickLength}, colours.background);
        for (const ChartTick& tick : ticks)
            DrawLine(picture, {tick.x, axisY + 1}, {tick.x, axisY + 1 + ChartTickLength}, colours.line);
        written_.push_back({0, axisY + 1, picture.width, picture.height - axisY - 1});
    }
    ticks_ = std::move(ticks);
    axisLeft_ = columns.left;
    axisRight_ = right;
    return written_;
}

Pixels PlayerChartPicture(const PlayerChances& chances, const PlayerTally* tally, int width, int height)
{
    Pixels picture = MakePixels(width, height, Opaque(ChartBackground));
    DrawPlayerChart(Span(picture), chances, tally);
    return picture;
}

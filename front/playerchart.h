#pragma once

#include "core/playerchances.h"
#include "core/playersale.h"
#include "front/pixels.h"
#include "front/playerlayout.h"

#include <vector>

// The chart of a player's net results, drawn at scale 1 and shared by both
// editions, which enlarge it as they do the graphs (front/scaling.h). Each
// column stands for a whole dollar or, where the width is too narrow for one
// pixel a dollar, for an equal range of dollars: 1, 2, 5, 10, ... of them,
// aligned on multiples of that range, so that no column holds both losses
// and gains. A column's height is its share, the tallest filling the plot;
// in the column that holds a result of zero, zero's share stands at the
// bottom in its own colour.

struct ChartColumns {
    int dollarsPerColumn = 1;
    int pixelsPerColumn = 1;
    // The dollars the first column starts at: a multiple of dollarsPerColumn.
    int firstDollar = 0;
    int count = 0;
    // The x of the first column's left edge, the columns centred in the
    // width.
    int left = 0;
};

ChartColumns ChartColumnsFor(const PlayerChances& chances, int width = ChartArea.width);

// The x of the pixel column a whole-dollar result stands on: the middle of
// its share of its column's pixels.
int ChartDollarX(const ChartColumns& columns, int dollars);

// A tick at a money value, for the edition to write AmountText(amount)
// centred on x (in the picture; ChartArea.left more in the view).
struct ChartTick {
    int x;
    int amount;
    bool operator==(const ChartTick&) const = default;
};

// Ticks at every multiple of the smallest of $1, $2, $5, $10, $20, $50 or
// $100 that keeps them MoneyLabelRoom pixels apart.
std::vector<ChartTick> ChartTicks(const PlayerChances& chances, int width = ChartArea.width);

// The order of the channels the chart is drawn in: 0xAARRGGBB, as Pixels
// hold them, or red and blue swapped, which a little-endian page's
// ImageData takes as its R, G, B, A bytes without a conversion.
enum class ChannelOrder { Argb, ImageData };

// Draws the chart over the whole picture, with the axis ChartTickLength + 1
// pixels above its bottom. tally, if not null and of the same number of
// tickets with boxes sold, adds a mark across each column at its share among
// those players.
void DrawPlayerChart(PixelSpan picture, const PlayerChances& chances, const PlayerTally* tally = nullptr,
                     ChannelOrder order = ChannelOrder::Argb);

// Draws charts one after another on the same picture, each over the last,
// writing only the pixels whose colour changes: a step from one number of
// tickets to the next costs what it changes, not the whole picture. The
// first chart, and any of another size, is drawn whole. The picture must
// hold what the last Draw left on it.
class PlayerChartDrawing {
public:
    static constexpr int BandWidth = 64;

    // Narrower bands cost more areas and fit the changes more closely: a
    // picture scaled to a screen costs what its areas cover.
    explicit PlayerChartDrawing(ChannelOrder order = ChannelOrder::Argb, int bandWidth = BandWidth)
        : order_(order), bandWidth_(bandWidth)
    {
    }

    // The areas of the picture written, none where nothing changed: the
    // plot's in bands of bandWidth pixels, each as high as its changes, the
    // axis's and the ticks' rows apart, so that a screen can put again
    // little more than the pixels that changed.
    const std::vector<Rect>& Draw(PixelSpan picture, const PlayerChances& chances,
                                  const PlayerTally* tally = nullptr);

    // What a column of pixels shows over the plot: its colours from top
    // down to zeroTop and from there to the axis, above them the zero line
    // where it stands, and over them the mark of the players' share, if any,
    // a row high.
    struct PixelColumn {
        int top, zeroTop;
        Argb upper, lower;
        int mark = -1;
        bool line = false;
        bool operator==(const PixelColumn&) const = default;
    };

private:
    ChannelOrder order_;
    int bandWidth_;
    int width_ = 0, height_ = 0;
    std::vector<PixelColumn> shown_;
    std::vector<Rect> written_;
    std::vector<ChartTick> ticks_;
    int axisLeft_ = 0, axisRight_ = 0;
};

Pixels PlayerChartPicture(const PlayerChances& chances, const PlayerTally* tally = nullptr,
                          int width = ChartArea.width, int height = ChartArea.height);

#pragma once

#include "core/playerchances.h"
#include "front/graphs.h"
#include "front/layout.h"
#include "front/pixels.h"
#include "front/playertexts.h"

#include <array>
#include <string_view>

// The layout of the player's side, shared by the desktop window and the page:
// 787 × 570 like the main window, in its colours and faces. Positions are
// pixels from the top-left corner of the view.

inline constexpr int PlayerSideWidth = ClientWidth;
inline constexpr int PlayerSideHeight = ClientHeight;
inline constexpr Rgb PlayerSideColour = WindowColour;

// A text of the view, left-aligned from its left edge. Its room is the width
// every translation must fit in at its face; the texts are set at run time
// from front/playertexts.h.
struct PlayerLabelSpec {
    std::string_view name;
    int left, top, height;
    int pixelSize;
    Rgb colour;
    int room;
};

// The track bar and its caption (PlayerTicketsText). The track bar is the
// main window's in size, range, steps and keys.
inline constexpr PlayerLabelSpec TicketsCaptionLabel{"PlayerTickets", 20, 10, 18, 16, White, 450};
inline constexpr ControlSpec PlayerTrackBarControl{"PlayerTrackBar", {20, 30, 254, 45}, "", PlayerTrackBarName, ""};
inline constexpr int PlayerTrackBarMinimum = 1;
inline constexpr int PlayerTrackBarMaximum = MaxPlayerTickets;
inline constexpr int PlayerTrackBarPageStep = TrackBarPageStep;

// The sale of boxes: the button (SellBoxesCaption, at WindowFontPixels, its
// caption centred in 150 pixels) and the count sold so far (BoxesSoldText).
inline constexpr ControlSpec SellBoxesControl{"SellBoxes", {560, 30, 160, 30}, "", "", ""};
inline constexpr int SellBoxesCaptionRoom = 150;
inline constexpr PlayerLabelSpec BoxesSoldLabel{"BoxesSold", 560, 66, 16, 13, Lime, 200};

// The figures: a caption column and two figure columns, the figure among the
// simulated players right after the exact one. Row 0 to 3 are the outcomes
// in PlayerOutcome's order, row 4 the average.
inline constexpr int FigureRowCount = PlayerOutcomeCount + 1;
inline constexpr PlayerLabelSpec ExactHeadingLabel{"ExactHeading", 260, 86, 16, 13, White, 120};
inline constexpr PlayerLabelSpec SimulatedHeadingLabel{"SimulatedHeading", 384, 86, 16, 13, White, 150};
inline constexpr std::array<PlayerLabelSpec, FigureRowCount> FigureCaptionLabels{{
    {"AheadCaption", 20, 104, 18, 16, White, 230},
    {"EvenCaption", 20, 126, 18, 16, White, 230},
    {"BehindCaption", 20, 148, 18, 16, White, 230},
    {"NothingCaption", 20, 170, 18, 16, White, 230},
    {"AverageCaption", 20, 192, 18, 16, White, 230},
}};
inline constexpr std::array<PlayerLabelSpec, FigureRowCount> ExactFigureLabels{{
    {"AheadExact", 260, 104, 18, 16, Lime, 120},
    {"EvenExact", 260, 126, 18, 16, Lime, 120},
    {"BehindExact", 260, 148, 18, 16, Lime, 120},
    {"NothingExact", 260, 170, 18, 16, Lime, 120},
    {"AverageExact", 260, 192, 18, 16, Lime, 120},
}};
// Empty before a sale.
inline constexpr std::array<PlayerLabelSpec, FigureRowCount> SimulatedFigureLabels{{
    {"AheadSimulated", 384, 104, 18, 16, Yellow, 130},
    {"EvenSimulated", 384, 126, 18, 16, Yellow, 130},
    {"BehindSimulated", 384, 148, 18, 16, Yellow, 130},
    {"NothingSimulated", 384, 170, 18, 16, Yellow, 130},
    {"AverageSimulated", 384, 192, 18, 16, Yellow, 130},
}};

// The seller's lines: SellerKeepsText always, SellerKeptText after a sale.
inline constexpr PlayerLabelSpec SellerKeepsLabel{"SellerKeeps", 20, 216, 16, 13, White, 560};
inline constexpr PlayerLabelSpec SellerKeptLabel{"SellerKept", 20, 234, 16, 13, Yellow, 560};

// The chart of a player's net results: a picture drawn at scale 1 (see
// front/playerchart.h). Its plot is as wide as the picture, so that every
// result of MaxPlayerTickets tickets takes 2 pixels; the columns stand on the
// axis row, the tallest reaching the plot's top, and the ticks hang below it.
inline constexpr Rect ChartArea{32, 272, 722, 248};
inline constexpr int ChartPlotTop = 2;
inline constexpr int ChartAxisY = 242;
inline constexpr int ChartPlotHeight = ChartAxisY - ChartPlotTop;
inline constexpr int ChartTickLength = 5;
static_assert(ChartAxisY + 1 + ChartTickLength <= ChartArea.height);
// The most whole-dollar results one number of tickets can have: 361.
constexpr int MostPlayerResults()
{
    int most = 0;
    for (int tickets = 1; tickets <= MaxPlayerTickets; ++tickets)
        most = most > tickets + MaxPlayerGain(tickets) + 1 ? most : tickets + MaxPlayerGain(tickets) + 1;
    return most;
}
static_assert(ChartArea.width >= 2 * MostPlayerResults());
static_assert(ChartArea.left + ChartArea.width <= PlayerSideWidth);

// The money labels: AmountText of each tick's amount, in the graph font,
// centred on the tick's x within their room, from this top.
inline constexpr int MoneyLabelTop = ChartArea.top + ChartArea.height + 2;
inline constexpr int MoneyLabelHeight = 14;
inline constexpr int MoneyLabelPixels = GraphFontPixels;
inline constexpr Rgb MoneyLabelColour = White;
inline constexpr int MoneyLabelRoom = 40;

// The axis texts, in the graph font: the share of players over the chart's
// top-left corner, the net result under the money labels.
inline constexpr PlayerLabelSpec ShareAxisLabel{"ShareAxis", 32, 256, 14, GraphFontPixels, Yellow, 200};
inline constexpr PlayerLabelSpec ResultAxisLabel{"ResultAxis", 32, 540, 14, GraphFontPixels, Yellow, 450};

// The page's close button; the desktop window closes from its frame.
inline constexpr ControlSpec ClosePlayerSideControl{"ClosePlayerSide", {704, 540, 75, 25}, "", "", ""};
inline constexpr int ClosePlayerSideRoom = 75;

// The chart's colours. Each can be told from the window's colour and from
// the others in grey too; relative luminances (WCAG): the window 0.040,
// losses 0.151 (2.22:1 on the window), a result of zero 0.310 (1.79:1 on
// losses), gains 0.548 (1.66:1 on zero, 6.61:1 on the window), the simulated
// marks, white, 1.000 (1.76:1 on gains, 11.6:1 on the window). The zero line,
// the axis and the ticks are yellow, 0.928 (10.8:1 on the window).
inline constexpr Rgb ChartBackground = WindowColour;
inline constexpr Rgb ChartLossColour = 0xd02828;
inline constexpr Rgb ChartZeroColour = 0xd08800;
inline constexpr Rgb ChartGainColour = 0x40e040;
inline constexpr Rgb ChartSimulatedColour = White;
inline constexpr Rgb ChartLineColour = Yellow;

// Every text of the view, for the fit tests and for an edition that lays
// them out by name.
inline constexpr std::array<PlayerLabelSpec, 4 + 3 * FigureRowCount + 4> PlayerLabels{{
    TicketsCaptionLabel,
    BoxesSoldLabel,
    ExactHeadingLabel,
    SimulatedHeadingLabel,
    FigureCaptionLabels[0], FigureCaptionLabels[1], FigureCaptionLabels[2], FigureCaptionLabels[3], FigureCaptionLabels[4],
    ExactFigureLabels[0], ExactFigureLabels[1], ExactFigureLabels[2], ExactFigureLabels[3], ExactFigureLabels[4],
    SimulatedFigureLabels[0], SimulatedFigureLabels[1], SimulatedFigureLabels[2], SimulatedFigureLabels[3],
    SimulatedFigureLabels[4],
    SellerKeepsLabel,
    SellerKeptLabel,
    ShareAxisLabel,
    ResultAxisLabel,
}};

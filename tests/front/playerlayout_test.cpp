/*
 * Checks the fixed positions of the player side, without drawing anything. One helper gathers
 * labels, controls, the chart and the strip of money labels into a single list, which a pairwise
 * pass then tests against the view's edges and against each other. A second test reads the figure
 * labels' tables side by side, row by row.
 */
#include "front/playerlayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Placed {
    // Used in failure messages, to tell which area is out of place.
    std::string name;
    Rect area;
};

std::vector<Placed> EverythingPlaced()
{
    std::vector<Placed> placed;
    for (const PlayerLabelSpec& label : PlayerLabels)
        placed.push_back({std::string(label.name), {label.left, label.top, label.room, label.height}});
    for (const ControlSpec* control : {&PlayerTrackBarControl, &SellBoxesControl, &ClosePlayerSideControl})
        placed.push_back({std::string(control->name), control->area});
    placed.push_back({"Chart", ChartArea});
    // The outermost money labels are centred on the chart's first and last
    // pixel columns.
    placed.push_back({"MoneyLabels",
                      {ChartArea.left - MoneyLabelRoom / 2, MoneyLabelTop, ChartArea.width + MoneyLabelRoom,
                       MoneyLabelHeight}});
    return placed;
}

// Edges that merely touch do not count: an area from 0 to 10 and one starting at 10 pass as
// neighbours.
bool Overlap(const Rect& a, const Rect& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

TEST(PlayerLayout, EveryTextAndControlFitsTheViewWithoutOverlapping)
{
    const std::vector<Placed> placed = EverythingPlaced();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Rect& area = placed[i].area;
        EXPECT_GE(area.left, 0) << placed[i].name;
        EXPECT_GE(area.top, 0) << placed[i].name;
        EXPECT_LE(area.left + area.width, PlayerSideWidth) << placed[i].name;
        EXPECT_LE(area.top + area.height, PlayerSideHeight) << placed[i].name;
        // Starting after i takes each pair once and keeps an area from being compared with itself,
        // which would count as an overlap.
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(Overlap(area, placed[j].area)) << placed[i].name << " and " << placed[j].name;
    }
}

TEST(PlayerLayout, EachSimulatedFigureFollowsItsExactOneInTheSameRow)
{
    for (int row = 0; row < FigureRowCount; ++row) {
        const PlayerLabelSpec& exact = ExactFigureLabels[row];
        const PlayerLabelSpec& simulated = SimulatedFigureLabels[row];
        EXPECT_EQ(simulated.top, exact.top);
        EXPECT_EQ(FigureCaptionLabels[row].top, exact.top);
        EXPECT_GE(simulated.left, exact.left + exact.room);
        // With the check above, the gap between the two figures is 0 to 10 pixels.
        EXPECT_LE(simulated.left - (exact.left + exact.room), 10);
    }
}

} // namespace

/*
 * Tests the drawing code on plain pixel buffers, without a window: lines, a graph's trace, the
 * ticket pictures and the picture of the board. The line and trace tests go through Lit, which
 * reduces a picture to the set of positions that are no longer Paper, so an extra pixel fails as
 * surely as a missing one. The board test keeps one BoardPixels over two syncs, because what the
 * second sync copies depends on what the first one drew.
 */
#include "core/ticketbox.h"
#include "front/board.h"
#include "front/graphs.h"
#include "front/lines.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

constexpr Argb Paper = Opaque(0xffffff);
constexpr Argb Ink = Opaque(0xff0000);

// A pixel drawn in Paper's own colour would count as unlit, so tests draw in another colour.
std::set<std::pair<int, int>> Lit(const Pixels& picture)
{
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.pixels[y * picture.width + x] != Paper)
                lit.insert({x, y});
    return lit;
}

TEST(DrawLine, CoversItsStartButNotItsEndAndSkipsWhatLiesOutside)
{
    struct Case {
        Point from, to;
        std::set<std::pair<int, int>> lit;
    };
    // Equal ends draw nothing. From 4,4 to 6,6 only the start remains: 5,5 is outside the 5 by 5
    // picture.
    const Case cases[] = {
        {{1, 1}, {4, 1}, {{1, 1}, {2, 1}, {3, 1}}},
        {{4, 1}, {1, 1}, {{4, 1}, {3, 1}, {2, 1}}},
        {{2, 2}, {2, 2}, {}},
        {{-2, 0}, {2, 0}, {{0, 0}, {1, 0}}},
        {{4, 4}, {6, 6}, {{4, 4}}},
    };
    for (const Case& c : cases) {
        Pixels picture = MakePixels(5, 5, Paper);
        DrawLine(Span(picture), c.from, c.to, Ink);
        EXPECT_EQ(Lit(picture), c.lit) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

TEST(GraphTrace, LineToDrawsFromTheCurrentPointAndMovesIt)
{
    // No starting point is given: the trace begins at its default, which the expected pixels put
    // at 0,46.
    GraphTrace graph{MakePixels(GraphWidth, GraphHeight, Paper)};
    LineTo(graph, {1, 38});
    LineTo(graph, {2, 38});
    EXPECT_EQ(graph.current, (Point{2, 38}));
    // Up from 46 to 39, the tie halfway at 42 to the left pixel, then the
    // joint at 38 once.
    std::set<std::pair<int, int>> expected;
    for (int y = 46; y > 38; --y)
        expected.insert({y >= 42 ? 0 : 1, y});
    // The first line leaves out its end 1,38 and the second starts there; 2,38 stays unlit
    // although it is now the current point.
    expected.insert({1, 38});
    EXPECT_EQ(Lit(graph.picture), expected);
    EXPECT_EQ(graph.picture.pixels[38 * GraphWidth + 1], GraphLineColour);
}

TEST(TicketPictures, ASoldTicketDiffersFromItsUnsoldOneOnlyInTheBackground)
{
    const TicketPixels bits = MakeTicketPictures();
    // Codes come in pairs, the unsold picture at the even code and its sold one right after it.
    for (int code = 0; code < TicketPictureCount; code += 2) {
        const Pixels& unsold = bits[code];
        const Pixels& sold = bits[code + 1];
        // Counts the pixels that are not white, since an entirely white ticket would otherwise
        // pass.
        int figure = 0;
        for (std::size_t i = 0; i < unsold.pixels.size(); ++i) {
            if (unsold.pixels[i] == Opaque(0xffffff)) {
                EXPECT_EQ(sold.pixels[i], Opaque(0x000000)) << "code " << code << " pixel " << i;
            } else {
                ++figure;
                EXPECT_EQ(sold.pixels[i], unsold.pixels[i]) << "code " << code << " pixel " << i;
            }
        }
        EXPECT_GT(figure, 0) << "code " << code;
    }
}

TEST(BoardPixels, SyncDrawsEveryCellFirstAndThenOnlyTheCellsThatChanged)
{
    const TicketPixels bits = MakeTicketPictures();
    TicketBox box;
    ResetBox(box);
    BoardPixels board;
    SyncBoard(board, bits, box);
    for (int p : {0, 5, 399}) {
        const Point at = CellOrigin(p);
        const Pixels& cell = bits[box.TicketCodes[p]];
        for (int y = 0; y < TicketPictureSize; ++y)
            for (int x = 0; x < TicketPictureSize; ++x)
                ASSERT_EQ(board.picture.pixels[(at.y + y) * BoardWidth + at.x + x], cell.pixels[y * TicketPictureSize + x])
                    << "position " << p;
    }
    // A pixel painted over behind the board's back shows that an unchanged
    // cell is not copied again, while the sold one is.
    const Point kept = CellOrigin(1);
    board.picture.pixels[kept.y * BoardWidth + kept.x] = Ink;
    // One more than an unsold code is its sold picture.
    box.TicketCodes[21] += 1;
    SyncBoard(board, bits, box);
    EXPECT_EQ(board.picture.pixels[kept.y * BoardWidth + kept.x], Ink);
    // With 20 cells of 16 pixels to a row, 21 = 1 × 20 + 1 is column 1 of row 1, hence 16,16.
    const Point sold = CellOrigin(21);
    EXPECT_EQ(sold.x, 16);
    EXPECT_EQ(sold.y, 16);
    EXPECT_EQ(board.picture.pixels[sold.y * BoardWidth + sold.x], Opaque(0x000000));
}

} // namespace

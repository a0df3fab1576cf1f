/*
 * Tests how Playback shows a purchase step by step after the core has sold all its tickets at
 * once. The tests seed the random generator, start a box, buy, and call Next() until it returns
 * End. Between steps they compare Box(), which is already at the end of the run, with Painted(),
 * which follows ticket by ticket, and with the labels, graphs and notices. Expected boards are
 * drawn from scratch by SyncBoard, so a cell that Playback failed to update shows as a difference.
 */
#include "web/module/playback.h"

#include "core/purchase.h"
#include "core/random.h"
#include "front/emptygraphs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// The page's build compiles the window's empty graphs; a plain background
// serves here, where only the trace matters.
Pixels EmptyGraph(GraphKind)
{
    return MakePixels(GraphWidth, GraphHeight, GraphBackground);
}

namespace {

std::string Shown(const Playback& p, DisplaySlot slot)
{
    return std::string(p.Shown(slot));
}

// Plays the record to its end, noting each step.
std::vector<Playback::Step> PlayAll(Playback& p)
{
    std::vector<Playback::Step> steps;
    Playback::Step step;
    // The step is tested after it is stored, so End is the last element: a run of two tickets
    // without a notice gives three entries.
    do {
        step = p.Next();
        steps.push_back(step);
    } while (step != Playback::Step::End);
    return steps;
}

TEST(Playback, EachTicketIsAFrameAndTheLabelsChangeOnlyAtTheEnd)
{
    SeedRandomWith(11);
    Playback p;
    p.StartNewBox();
    p.Buy(3, ",");
    EXPECT_EQ(p.Box().TicketsRemaining, 397) << "the core sells the whole run at once";

    // Held by value, so that drawing the next ticket cannot alter the picture it is compared with.
    Pixels before = p.Board();
    for (int ticket = 1; ticket <= 3; ++ticket) {
        ASSERT_EQ(p.Next(), Playback::Step::Frame);
        EXPECT_EQ(p.Painted().TicketsRemaining, 400 - ticket);
        const Pixels& board = p.Board();
        EXPECT_NE(board.pixels, before.pixels) << "ticket " << ticket << " turns black on its own frame";
        before = board;
        EXPECT_EQ(Shown(p, DisplaySlot::L_Sold), "000") << "labels wait for the end of the run";
        EXPECT_EQ(Shown(p, DisplaySlot::Label2), "Ok, let's go!!");
    }
    ASSERT_EQ(p.Next(), Playback::Step::End);
    EXPECT_EQ(Shown(p, DisplaySlot::L_Sold), "3");
    // 3 of 400 tickets is 0.75%; the comma is the one passed to Buy.
    EXPECT_EQ(Shown(p, DisplaySlot::L_Sold_Percent), "00,75%") << "in the page's decimal separator";
    EXPECT_EQ(p.Sold(), 3);
    EXPECT_FALSE(p.Running());
}

// The board is drawn a cell at a time as frames come; asked for after any
// number of frames, it must be the painted box drawn whole.
TEST(Playback, TheBoardIsAlwaysThePaintedBoxDrawnWhole)
{
    const TicketPixels bits = MakeTicketPictures();
    const auto drawnWhole = [&](const TicketBox& box) {
        // A fresh board on each call leaves SyncBoard no earlier drawing to build on.
        BoardPixels board;
        SyncBoard(board, bits, box);
        return board.picture.pixels;
    };
    SeedRandomWith(77);
    Playback p;
    p.StartNewBox();
    int frames = 0, checked = 0;
    // Run sizes that end the box, with the board asked for after one frame
    // in three; a new box midway through a run, and a buy during playback.
    for (const int count : {37, 100, 1, 100, 62, 100, 100, 100, 100}) {
        p.Buy(count, ".");
        for (Playback::Step step = p.Next(); step != Playback::Step::End; step = p.Next()) {
            // The && keeps notices out of the count. Leaving two frames in three undrawn makes
            // Board() catch up on several cells at once.
            if (step == Playback::Step::Frame && ++frames % 3 == 0) {
                ASSERT_EQ(p.Board().pixels, drawnWhole(p.Painted())) << "after frame " << frames;
                ++checked;
            }
            // The first three runs make 37 + 100 + 1 = 138 frames, so frame 150 falls on the 12th
            // ticket of the fourth.
            if (frames == 150) {
                p.StartNewBox();
                ASSERT_EQ(p.Board().pixels, drawnWhole(p.Painted())) << "a new box";
                break;
            }
            // Frame 200 is the 50th ticket of the run of 62. With these 3 the second box has sold
            // 65; three runs of 100 then leave 35 for the last buy.
            if (frames == 200) {
                p.Buy(3, ".");
                break;
            }
        }
        // Leaving the loop early can leave steps unplayed, and the painted box matches Box() only
        // once they are done.
        while (p.Running())
            p.Next();
        EXPECT_EQ(p.Board().pixels, drawnWhole(p.Box())) << "the run's end shows the box";
    }
    EXPECT_EQ(p.Box().TicketsRemaining, 0) << "the runs sold the second box out";
    EXPECT_GT(checked, 100);
}

// A frame that sold one ticket gives its cell for the page to put as it is;
// the board draws the cell later, and its changes then hold it, so that the
// canvas's kept pixels catch up too.
TEST(Playback, AOneTicketFrameGivesItsCellAndTheBoardCatchesUpLater)
{
    const TicketPixels bits = MakeTicketPictures();
    SeedRandomWith(9);
    Playback p;
    p.StartNewBox();
    EXPECT_FALSE(p.TakeOneCell()) << "a new box is drawn whole";
    p.Board();
    // Clears the new box's own changes. Left in, they would cover the whole board and the check
    // for the cell below would prove nothing.
    p.TakeChanged(0);
    const TicketBox before = p.Painted();
    p.Buy(3, ".");

    ASSERT_EQ(p.Next(), Playback::Step::Frame);
    const std::optional<int> cell = p.TakeOneCell();
    ASSERT_TRUE(cell);
    EXPECT_NE(p.Painted().TicketCodes[std::size_t(*cell)], before.TicketCodes[std::size_t(*cell)]);
    EXPECT_FALSE(p.TakeOneCell()) << "taken once";

    ASSERT_EQ(p.Next(), Playback::Step::Frame);
    ASSERT_EQ(p.Next(), Playback::Step::Frame);
    EXPECT_FALSE(p.TakeOneCell()) << "two cells since the last take";
    BoardPixels whole;
    SyncBoard(whole, bits, p.Painted());
    EXPECT_EQ(p.Board().pixels, whole.picture.pixels);
    const PixelRect changed = p.TakeChanged(0);
    const Point at = CellOrigin(*cell);
    // Tests containment, not equality, since the rectangle also takes in the two later cells. Its
    // right and bottom edges are exclusive.
    EXPECT_TRUE(changed.left <= at.x && changed.top <= at.y && at.x + TicketPictureSize <= changed.right
                && at.y + TicketPictureSize <= changed.bottom)
        << "the cell put as it was is among the board's changes";
    p.Buy(1, ".");
    ASSERT_EQ(p.Next(), Playback::Step::Frame);
    EXPECT_TRUE(p.TakeOneCell()) << "after the board's changes were taken";
}

TEST(Playback, TheGraphsGrowFromTheirStartOneTicketPerFrame)
{
    SeedRandomWith(5);
    Playback p;
    p.StartNewBox();
    // Asks for the graph on every call, so that after StartNewBox it reads the new picture. Pixels
    // lie row by row, hence y * width + x.
    const auto red = [&](GraphKind kind, Point at) {
        const Pixels& g = p.Graph(kind);
        return g.pixels[std::size_t(at.y) * std::size_t(g.width) + std::size_t(at.x)] == GraphLineColour;
    };
    EXPECT_FALSE(red(GraphKind::Winners, GraphStart));
    p.Buy(2, ".");
    ASSERT_EQ(p.Next(), Playback::Step::Frame);
    EXPECT_TRUE(red(GraphKind::Winners, GraphStart)) << "the first segment starts at the graphs' start";
    EXPECT_TRUE(red(GraphKind::Profit, GraphStart));
    PlayAll(p);
    p.StartNewBox();
    EXPECT_FALSE(red(GraphKind::Winners, GraphStart)) << "a new box has new graphs";
}

TEST(Playback, TheLastWinnerNoticeShowsTheTextsSetSoFarOverTheBoardBeforeThatTicket)
{
    SeedRandomWith(20240611);
    Playback p;
    p.StartNewBox();
    std::string lastWinnerNotice, soldOutNotice;
    // Four runs of 100 empty the box of 400, so both notices must come, whichever run holds the
    // last winner.
    for (int run = 0; run < 4; ++run) {
        p.Buy(100, ".");
        for (Playback::Step step = p.Next(); step != Playback::Step::End; step = p.Next()) {
            if (step != Playback::Step::Notice)
                continue;
            if (p.Notice() == SoldOutNotice) {
                soldOutNotice = p.Notice();
                EXPECT_EQ(Shown(p, DisplaySlot::L_Remaining), "0");
                continue;
            }
            lastWinnerNotice = p.Notice();
            // At this notice the described box already counts the last winner, while the painted
            // one is a ticket behind and the labels are only partly updated.
            EXPECT_EQ(p.Described().WinnersSold, WinnerTotal);
            EXPECT_EQ(Shown(p, DisplaySlot::L_Winners), "86") << "set before the notice";
            EXPECT_EQ(Shown(p, DisplaySlot::L_Win_Remaining), "1") << "set only after it";
            EXPECT_EQ(p.Painted().TicketsRemaining, p.Described().TicketsRemaining + 1)
                << "the board does not show the last winner yet";
        }
    }
    // Searching back from position 0 matches only at the start. It also fails on an empty string,
    // which would mean that the notice never came and the checks in the loop never ran.
    EXPECT_EQ(lastWinnerNotice.rfind("There are ", 0), 0u);
    EXPECT_FALSE(soldOutNotice.empty());
    EXPECT_EQ(p.Painted().TicketsRemaining, 0);
}

TEST(Playback, ABuyDuringPlaybackPlaysTheEarlierRunToItsEndFirst)
{
    SeedRandomWith(3);
    Playback p;
    p.StartNewBox();
    p.Buy(5, ".");
    ASSERT_EQ(p.Next(), Playback::Step::Frame);
    // Only one of the five tickets has been painted here; Buy itself must play the other four and
    // set the labels.
    p.Buy(2, ".");
    EXPECT_EQ(Shown(p, DisplaySlot::L_Sold), "5");
    EXPECT_EQ(p.Painted().TicketsRemaining, 395);
    const auto steps = PlayAll(p);
    // Two frames and End: nothing of the first run is left over.
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(Shown(p, DisplaySlot::L_Sold), "7");
}

} // namespace

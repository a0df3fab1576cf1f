/*
 * Keeps a simulated box and replays each purchase on it step by step. Buy lets the core run to its
 * end, while the BoxView overrides turn its calls into a list of events; Next then walks that
 * list, drawing graph lines and bringing painted_ forward. Board() later draws the cells that Next
 * queued, and TakeChanged hands over the pixels touched. During a run box_ is therefore ahead of
 * painted_ and described_, which catch up only as events are played.
 */
#include "web/module/playback.h"

#include "core/displays.h"
#include "core/graphheights.h"
#include "core/purchase.h"
#include "front/emptygraphs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// A line drawn onto a graph, and the pixels it may have touched.
void Plot(GraphTrace& graph, Point to, PixelRect& changed)
{
    const Point from = graph.current;
    // The right and bottom edges are exclusive, hence the added one: a line from (10, 50) to (11,
    // 47) marks 10 to 12 across and 47 to 51 down. Clipping keeps the area inside the picture.
    changed.Add(PixelRect{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
        std::max(from.y, to.y) + 1}.Within(graph.picture.width, graph.picture.height));
    LineTo(graph, to);
}

} // namespace

void Playback::StartNewBox()
{
    events_.clear();
    sales_.clear();
    pauses_.clear();
    recording_.set.fill(false);
    last_.set.fill(false);
    next_ = 0;
    running_ = false;
    winnersGraph_ = {EmptyGraph(GraphKind::Winners)};
    profitGraph_ = {EmptyGraph(GraphKind::Profit)};
    // Both graphs are new pictures, so all their pixels count as changed. The board adds its own
    // areas when Board() draws.
    changed_[1].Add({0, 0, winnersGraph_.picture.width, winnersGraph_.picture.height});
    changed_[2].Add({0, 0, profitGraph_.picture.width, profitGraph_.picture.height});
    ResetBox(box_);
    for (const DisplayText& d : InitialDisplays())
        shown_[int(d.slot)] = d.text;
    // This must follow ResetBox. PaintBoard finds sales by comparing box_ with recorded_, so the
    // two have to start equal.
    painted_ = described_ = recorded_ = box_;
    repaintAll_ = true;
    freshCount_ = 0;
}

void Playback::Buy(int count, std::string_view separator)
{
    // The steps left still hold graph lines and sold cells that painted_ lacks; clearing them
    // unplayed would lose them. Next clears running_ at the end, which stops the loop.
    while (running_)
        Next();
    events_.clear();
    sales_.clear();
    pauses_.clear();
    next_ = 0;
    running_ = true;
    const int remaining = box_.TicketsRemaining;
    // The labels show only the texts standing at a notice and at the end.
    BuyTickets(box_, *this, count, separator, StatisticTexts::AtNoticesAndEnd);
    // Measured from the box rather than taken from count, so it tells what the run really sold.
    sold_ = remaining - box_.TicketsRemaining;
    // What is left in recording_ was set after the last notice, so it belongs to the end of the
    // run. Swapping avoids copying the strings, and the flags that come back are cleared for the
    // next run.
    std::swap(last_, recording_);
    recording_.set.fill(false);
}

Playback::Step Playback::Next()
{
    // Plots are drawn on the way without returning. For a record of Plot, Paint, Notice, the first
    // call draws the line and returns Frame, the second returns Notice and the third End.
    while (next_ < events_.size()) {
        const Event& e = events_[next_++];
        switch (e.kind) {
        case Kind::Notice: {
            // The labels show what the run has set so far while a notice is
            // open; the board stays as it was before this ticket.
            Pause& pause = pauses_[e.index];
            described_ = pause.box;
            Show(pause.texts);
            notice_ = pause.notice;
            return Step::Notice;
        }
        case Kind::Plot:
            Plot(winnersGraph_, e.winners, changed_[1]);
            Plot(profitGraph_, e.profit, changed_[2]);
            break;
        case Kind::Paint:
            Apply(e);
            return Step::Frame;
        }
    }
    running_ = false;
    described_ = box_;
    Show(last_);
    return Step::End;
}

void Playback::Apply(const Event& paint)
{
    // A paint owns the run of sales_ that starts at its index. Each position is queued for
    // Board(), while freshCount_ and freshCell_ let TakeOneCell offer a lone change without
    // drawing the board.
    for (std::size_t i = paint.index; i < paint.index + paint.count; ++i) {
        const Sale& sale = sales_[i];
        painted_.TicketCodes[sale.position] = sale.code;
        painted_.SoldFlags[sale.position] = sale.soldFlag;
        repaint_.push_back(sale.position);
        ++freshCount_;
        freshCell_ = sale.position;
    }
    painted_.TicketsRemaining = paint.remaining;
    painted_.WinnersSold = paint.winnersSold;
    painted_.PrizesPaid = paint.prizesPaid;
}

void Playback::Show(Texts& texts)
{
    // A slot that was not set keeps the text it shows. Clearing the flags makes a second showing
    // of the same texts change nothing.
    for (int i = 0; i < DisplaySlotCount; ++i) {
        if (texts.set[i])
            shown_[i] = texts.text[i];
        texts.set[i] = false;
    }
}

void Playback::SetDisplay(DisplaySlot slot, std::string_view text)
{
    // Assigned into the same string each time, which keeps its storage.
    recording_.text[int(slot)] = text;
    // The flag tells a slot set to an empty text from one not set at all.
    recording_.set[int(slot)] = true;
}

void Playback::ShowNotice(const std::string& text)
{
    Pause& pause = pauses_.emplace_back();
    pause.notice = text;
    // The box and texts are copied because the core goes on selling after this call, long before
    // the notice is played.
    pause.box = box_;
    pause.texts = recording_;
    recording_.set.fill(false);
    Event& e = events_.emplace_back();
    e.kind = Kind::Notice;
    // An index stays valid when pauses_ grows and moves its elements; a pointer would not.
    e.index = pauses_.size() - 1;
}

void Playback::PlotSale()
{
    // One pixel per ticket sold along x.
    const int x = TicketsSold(box_);
    const GraphHeights heights = HeightsAfterSale(x, box_.WinnersSold, box_.PrizesPaid);
    Event& e = events_.emplace_back();
    e.kind = Kind::Plot;
    // Picture rows count downwards, so a height is subtracted from the zero line: a height of 5
    // lies five rows above it.
    e.winners = {x, GraphZeroY - heights.winners};
    e.profit = {x, GraphZeroY - heights.profit};
}

void Playback::PaintBoard()
{
    Event& e = events_.emplace_back();
    e.kind = Kind::Paint;
    e.index = sales_.size();
    // Each ticket sold since the last paint changed its code, and the core
    // sells one between paints: the codes are compared 32 bytes at a time,
    // one test for eight cells, and only until that many changes are found.
    constexpr int Stride = 8;
    // The loop reads whole strides, so a remainder would take the last read past the end of the
    // codes.
    static_assert(BoxSize % Stride == 0);
    int unfound = recorded_.TicketsRemaining - box_.TicketsRemaining;
    recorded_.TicketsRemaining = box_.TicketsRemaining;
    const std::int32_t* now = box_.TicketCodes.data();
    std::int32_t* before = recorded_.TicketCodes.data();
    // With one ticket sold at position 19, the strides at 0 and 8 match, the one at 16 differs,
    // and its cells 16 to 23 are looked at singly. That brings unfound to 0 and ends the search.
    for (int p = 0; p < BoxSize && unfound > 0; p += Stride) {
        std::array<std::uint64_t, Stride / 2> a, b;
        std::memcpy(a.data(), now + p, sizeof a);
        std::memcpy(b.data(), before + p, sizeof b);
        std::uint64_t differ = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            differ |= a[i] ^ b[i];
        if (differ == 0)
            continue;
        for (int q = p; q < p + Stride; ++q) {
            if (now[q] != before[q]) {
                // Bringing recorded_ up to date keeps this sale out of the next paint's changes.
                before[q] = now[q];
                sales_.push_back({q, now[q], box_.SoldFlags[q]});
                --unfound;
            }
        }
    }
    e.count = sales_.size() - e.index;
    e.remaining = box_.TicketsRemaining;
    e.winnersSold = box_.WinnersSold;
    e.prizesPaid = box_.PrizesPaid;
}

const Pixels& Playback::Board()
{
    auto redraw = [this](int p) {
        const TicketCode code = painted_.TicketCodes[p];
        // A cell already showing its code is neither drawn nor marked, so a full repaint costs
        // only the cells that differ.
        if (code == board_.shown[p])
            return;
        DrawCell(board_, bits_, p, code);
        const Point at = CellOrigin(p);
        changed_[0].Add({at.x, at.y, at.x + TicketPictureSize, at.y + TicketPictureSize});
    };
    if (repaintAll_) {
        for (int p = 0; p < BoxSize; ++p)
            redraw(p);
    } else {
        for (const int p : repaint_)
            redraw(p);
    }
    repaint_.clear();
    repaintAll_ = false;
    return board_.picture;
}

PixelRect Playback::TakeChanged(int area)
{
    // Call Board() first, since the board's area covers only what it has drawn. Resetting the
    // count keeps TakeOneCell from offering a cell already taken here.
    if (area == 0)
        freshCount_ = 0;
    return std::exchange(changed_[area], PixelRect{});
}

std::optional<int> Playback::TakeOneCell()
{
    // One position cannot describe a full repaint or several cells; the count is then left alone,
    // and the caller has to use Board() and TakeChanged(0).
    if (repaintAll_ || freshCount_ != 1)
        return std::nullopt;
    freshCount_ = 0;
    return freshCell_;
}

const Pixels& Playback::Graph(GraphKind kind) const
{
    return kind == GraphKind::Winners ? winnersGraph_.picture : profitGraph_.picture;
}

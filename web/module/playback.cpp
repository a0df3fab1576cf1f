#include "web/module/playback.h"

#include "core/displays.h"
#include "core/graphheights.h"
#include "core/purchase.h"
#include "front/emptygraphs.h"

#include <algorithm>
#include <utility>

namespace {

// A line drawn onto a graph, and the pixels it may have touched.
void Plot(GraphTrace& graph, Point to, PixelRect& changed)
{
    const Point from = graph.current;
    changed.Add(PixelRect{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
        std::max(from.y, to.y) + 1}.Within(graph.picture.width, graph.picture.height));
    LineTo(graph, to);
}

} // namespace

void Playback::StartNewBox()
{
    events_.clear();
    boxes_.clear();
    pauses_.clear();
    recording_.set.fill(false);
    last_.set.fill(false);
    next_ = 0;
    running_ = false;
    winnersGraph_ = {EmptyGraph(GraphKind::Winners)};
    profitGraph_ = {EmptyGraph(GraphKind::Profit)};
    changed_[1].Add({0, 0, winnersGraph_.picture.width, winnersGraph_.picture.height});
    changed_[2].Add({0, 0, profitGraph_.picture.width, profitGraph_.picture.height});
    ResetBox(box_);
    for (const DisplayText& d : InitialDisplays())
        shown_[int(d.slot)] = d.text;
    painted_ = described_ = box_;
}

void Playback::Buy(int count, std::string_view separator)
{
    while (running_)
        Next();
    events_.clear();
    boxes_.clear();
    pauses_.clear();
    next_ = 0;
    running_ = true;
    const int remaining = box_.TicketsRemaining;
    // The labels show only the texts standing at a notice and at the end.
    BuyTickets(box_, *this, count, separator, StatisticTexts::AtNoticesAndEnd);
    sold_ = remaining - box_.TicketsRemaining;
    std::swap(last_, recording_);
    recording_.set.fill(false);
}

Playback::Step Playback::Next()
{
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
            painted_ = boxes_[e.index];
            return Step::Frame;
        }
    }
    running_ = false;
    described_ = box_;
    Show(last_);
    return Step::End;
}

void Playback::Show(Texts& texts)
{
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
    recording_.set[int(slot)] = true;
}

void Playback::ShowNotice(const std::string& text)
{
    Pause& pause = pauses_.emplace_back();
    pause.notice = text;
    pause.box = box_;
    pause.texts = recording_;
    recording_.set.fill(false);
    Event& e = events_.emplace_back();
    e.kind = Kind::Notice;
    e.index = pauses_.size() - 1;
}

void Playback::PlotSale()
{
    // One pixel per ticket sold along x.
    const int x = TicketsSold(box_);
    const GraphHeights heights = HeightsAfterSale(x, box_.WinnersSold, box_.PrizesPaid);
    Event& e = events_.emplace_back();
    e.kind = Kind::Plot;
    e.winners = {x, GraphZeroY - heights.winners};
    e.profit = {x, GraphZeroY - heights.profit};
}

void Playback::PaintBoard()
{
    Event& e = events_.emplace_back();
    e.kind = Kind::Paint;
    e.index = boxes_.size();
    boxes_.push_back(box_);
}

const Pixels& Playback::Board()
{
    for (int p = 0; p < BoxSize; ++p) {
        if (painted_.TicketCodes[p] != board_.shown[p]) {
            const Point at = CellOrigin(p);
            changed_[0].Add({at.x, at.y, at.x + TicketPictureSize, at.y + TicketPictureSize});
        }
    }
    SyncBoard(board_, bits_, painted_);
    return board_.picture;
}

PixelRect Playback::TakeChanged(int area)
{
    return std::exchange(changed_[area], PixelRect{});
}

const Pixels& Playback::Graph(GraphKind kind) const
{
    return kind == GraphKind::Winners ? winnersGraph_.picture : profitGraph_.picture;
}

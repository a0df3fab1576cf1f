#include "web/module/playback.h"

#include "core/displays.h"
#include "core/graphheights.h"
#include "core/purchase.h"
#include "front/emptygraphs.h"

void Playback::StartNewBox()
{
    events_.clear();
    next_ = 0;
    running_ = false;
    winnersGraph_ = {EmptyGraph(GraphKind::Winners)};
    profitGraph_ = {EmptyGraph(GraphKind::Profit)};
    ResetBox(box_);
    for (const DisplayText& d : InitialDisplays())
        shown_[int(d.slot)] = d.text;
    isPending_.fill(false);
    painted_ = described_ = box_;
}

void Playback::Buy(int count, std::string_view separator)
{
    while (running_)
        Next();
    events_.clear();
    next_ = 0;
    running_ = true;
    const int remaining = box_.TicketsRemaining;
    BuyTickets(box_, *this, count, separator);
    sold_ = remaining - box_.TicketsRemaining;
}

Playback::Step Playback::Next()
{
    while (next_ < events_.size()) {
        const Event& e = events_[next_++];
        switch (e.kind) {
        case Kind::Display:
            pending_[int(e.slot)] = e.text;
            isPending_[int(e.slot)] = true;
            break;
        case Kind::Notice:
            // The labels show what the run has set so far while a notice is
            // open; the board stays as it was before this ticket.
            described_ = e.box;
            ShowPending();
            notice_ = e.text;
            return Step::Notice;
        case Kind::Plot:
            LineTo(winnersGraph_, e.winners);
            LineTo(profitGraph_, e.profit);
            break;
        case Kind::Paint:
            painted_ = e.box;
            return Step::Frame;
        }
    }
    running_ = false;
    described_ = box_;
    ShowPending();
    return Step::End;
}

void Playback::ShowPending()
{
    for (int i = 0; i < DisplaySlotCount; ++i) {
        if (isPending_[i])
            shown_[i] = pending_[i];
        isPending_[i] = false;
    }
}

void Playback::SetDisplay(DisplaySlot slot, std::string_view text)
{
    Event& e = events_.emplace_back();
    e.kind = Kind::Display;
    e.slot = slot;
    e.text = text;
}

void Playback::ShowNotice(const std::string& text)
{
    Event& e = events_.emplace_back();
    e.kind = Kind::Notice;
    e.text = text;
    e.box = box_;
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
    e.box = box_;
}

const Pixels& Playback::Board()
{
    SyncBoard(board_, bits_, painted_);
    return board_.picture;
}

const Pixels& Playback::Graph(GraphKind kind) const
{
    return kind == GraphKind::Winners ? winnersGraph_.picture : profitGraph_.picture;
}

#pragma once

#include "core/boxview.h"
#include "core/ticketbox.h"
#include "front/board.h"
#include "front/graphs.h"
#include "web/module/pixelrect.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The page's side of a purchase run. The core runs the whole purchase at
// once against this view, which records its calls; the page then plays the
// record back as the window shows a run: the board and graphs after every
// ticket, one frame each, and the labels only when a notice opens and when
// the run ends.
class Playback : public BoxView {
public:
    enum class Step { End, Frame, Notice };

    // A new box: the displays show their new-box texts at once.
    void StartNewBox();
    // Buys count tickets and records the run for Next. Any run still being
    // played back is played to its end first.
    void Buy(int count, std::string_view separator);

    // Plays the record up to the next frame, notice or the end of the run.
    Step Next();
    // Whether the last run has steps left to play, its end included.
    bool Running() const { return running_; }

    // The box as the simulation has it, ahead of the playback during a run.
    const TicketBox& Box() const { return box_; }
    // The box as the board shows it.
    const TicketBox& Painted() const { return painted_; }
    // The box as it was when the labels were last shown.
    const TicketBox& Described() const { return described_; }
    std::string_view Shown(DisplaySlot slot) const { return shown_[int(slot)]; }
    const std::string& Notice() const { return notice_; }
    // Tickets sold by the last run.
    int Sold() const { return sold_; }

    // The board and graphs as the page shows them now.
    const Pixels& Board();
    const Pixels& Graph(GraphKind kind) const;
    // The pixels of the board (area 0) or a graph (1 Winners, 2 Profit) that
    // changed since the last call for it; the board's are those that Board()
    // has drawn since.
    PixelRect TakeChanged(int area);
    // When a single cell of the board changed since its changes were last
    // taken, by TakeChanged(0) or by this, its position, taken: the page
    // then puts that ticket's picture as it is, and Board() draws the cell
    // when next asked for, adding it to its changes.
    std::optional<int> TakeOneCell();
    const TicketPixels& TicketPictures() const { return bits_; }

private:
    void SetDisplay(DisplaySlot slot, std::string_view text) override;
    void ShowNotice(const std::string& text) override;
    void PlotSale() override;
    void PaintBoard() override;

    // The texts the run set since its last notice, the last of each slot.
    struct Texts {
        std::array<std::string, DisplaySlotCount> text;
        std::array<bool, DisplaySlotCount> set{};
    };
    // What a notice shows: its text over the box as it was then, with the
    // labels showing the texts set so far.
    struct Pause {
        std::string notice;
        TicketBox box{};
        Texts texts;
    };
    void Show(Texts& texts);

    // A cell that a paint changed.
    struct Sale {
        int position = 0;
        TicketCode code = 0;
        std::int32_t soldFlag = 0;
    };

    enum class Kind { Notice, Plot, Paint };
    struct Event {
        Kind kind = Kind::Plot;
        Point winners{}, profit{};
        // In pauses_ for a notice; in sales_ for a paint, count of them.
        std::size_t index = 0, count = 0;
        // A paint's box counts.
        std::int32_t remaining = 0, winnersSold = 0, prizesPaid = 0;
    };
    // Brings painted_ to the box of the paint.
    void Apply(const Event& paint);

    // recorded_: the codes and tickets left at the run's last paint so far.
    TicketBox box_{}, painted_{}, described_{}, recorded_{};
    std::vector<Event> events_;
    // What each paint changed, rather than the whole box: a run's frame then
    // copies and compares one cell, not four hundred.
    std::vector<Sale> sales_;
    std::vector<Pause> pauses_;
    // Only the last text of each slot before a notice or the end is ever
    // shown, so that is all the record keeps.
    Texts recording_, last_;
    std::size_t next_ = 0;
    bool running_ = false;
    std::array<std::string, DisplaySlotCount> shown_;
    std::string notice_;
    int sold_ = 0;
    TicketPixels bits_ = MakeTicketPictures();
    BoardPixels board_;
    // The cells painted_ changed since Board() last drew, or all of them.
    std::vector<int> repaint_;
    bool repaintAll_ = true;
    // The cells the board changed since its changes were last taken: how
    // many, and the last.
    int freshCount_ = 0, freshCell_ = 0;
    GraphTrace winnersGraph_, profitGraph_;
    std::array<PixelRect, 3> changed_{};
};

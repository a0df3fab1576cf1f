// Prints what the core and the shared drawing give, so that a build for
// another target can be held to the native one line by line. In every
// language of the catalogues, English first, so that the window and the page
// say the same in each:
//   - the fixed texts both front ends take from the layout, the remarks and
//     notices, every caption of the Buy button, and what screen readers hear
//     of the poster and a new box;
//   - for each number of tickets sold, a digest of every display text and
//     both graph heights over every reachable count of winners sold and
//     prizes paid;
//   - every call a few seeded boxes make of their view while they are bought
//     empty, and what screen readers hear after each run. In English also
//     digests of the board and graphs they draw, at 1 and at fractional
//     device scales: the pictures have no words.
#include "core/boxview.h"
#include "core/catalogue.h"
#include "core/graphheights.h"
#include "core/purchase.h"
#include "core/random.h"
#include "core/ticketbox.h"
#include "front/board.h"
#include "front/graphs.h"
#include "front/layout.h"
#include "front/scaling.h"
#include "front/texts.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

std::string output;

// Each part in turn, then the end of the line.
template <typename... Parts>
void Print(const Parts&... parts)
{
    (output.append(parts), ...);
    output += '\n';
}

// FNV-1a, 64 bits.
struct Digest {
    std::uint64_t value = 0xcbf29ce484222325u;

    void Byte(std::uint8_t b)
    {
        value ^= b;
        value *= 0x100000001b3u;
    }
    void Text(std::string_view text)
    {
        for (char c : text)
            Byte(std::uint8_t(c));
        Byte(0);
    }
    void Number(std::uint32_t n)
    {
        for (int shift = 0; shift < 32; shift += 8)
            Byte(std::uint8_t(n >> shift));
    }
    void Picture(const Pixels& picture)
    {
        Number(std::uint32_t(picture.width));
        Number(std::uint32_t(picture.height));
        for (std::uint32_t p : picture.pixels)
            Number(p);
    }
};

std::string Hex(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Which prize totals w winning tickets can pay, for w = 0..86.
using Totals = std::array<std::bitset<361>, WinnerTotal + 1>;

Totals ReachableTotals()
{
    Totals totals{};
    totals[0].set(0);
    for (const PrizeTier& tier : PrizeSchedule) {
        if (tier.prize == 0)
            continue;
        // Each ticket of the tier in turn, the counts high to low so that it
        // is taken once.
        for (int t = 0; t < tier.tickets; ++t)
            for (int w = WinnerTotal; w >= 1; --w)
                totals[w] |= totals[w - 1] << std::size_t(tier.prize);
    }
    return totals;
}

// The fixed texts of the current language.
void PrintTexts()
{
    Print("caption: ", Tr(WindowCaption));
    for (const LabelSpec& label : Labels)
        if (!label.caption.empty())
            Print(label.name, ": ", Tr(label.caption));
    for (const PictureSpec& picture : {PayoutImage, LogoImage})
        Print(picture.name, ": ", Tr(picture.accessibleName));
    for (const ControlSpec& control : {TrackBarControl, BuyControl, ResetControl, CloseControl}) {
        Print(control.name, ": ", control.caption.empty() ? "" : Tr(control.caption), " | ",
              control.accessibleName.empty() ? "" : Tr(control.accessibleName), " | ", Tr(control.description));
    }
    for (const Message& name : {OutcomeDescription, BoardName, WinnersGraphName, ProfitGraphName})
        Print("named: ", Tr(name));
    for (const Message& quip : LoserQuips)
        Print("remark: ", Tr(quip));
    Print("sold out: ", Tr(SoldOutNotice));
    Print("farewell: ", Tr(FarewellText));
    Print("poster: ", PayoutDescription());
    // The widest amounts a box shows: its income, its prizes, its lowest
    // profit and the top prize.
    for (const int dollars : {400, 360, -274, 100})
        Print("amount: ", AmountText(dollars));
    Print("new box: ", NewBoxAnnouncement());
    for (int position = TrackBarMinimum; position <= TrackBarMaximum; ++position)
        Print("buy: ", BuyCaption(position));
}

void PrintStates(std::string_view separator)
{
    const Totals totals = ReachableTotals();
    const DecimalSeparator mark(separator);
    const int losers = BoxSize - WinnerTotal;
    for (int sold = 1; sold <= BoxSize; ++sold) {
        Digest digest;
        int states = 0;
        for (int winners = std::max(0, sold - losers); winners <= std::min(sold, WinnerTotal); ++winners)
            for (int paid = 0; paid <= 360; ++paid) {
                if (!totals[winners].test(std::size_t(paid)))
                    continue;
                ++states;
                TicketBox box;
                box.TicketsRemaining = BoxSize - sold;
                box.WinnersSold = winners;
                box.PrizesPaid = paid;
                for (const TextBuilder& text : AfterSaleTexts(box, mark))
                    digest.Text(text.View());
                const GraphHeights heights = HeightsAfterSale(sold, winners, paid);
                digest.Number(std::uint32_t(heights.winners));
                digest.Number(std::uint32_t(heights.profit));
            }
        Print("sold ", std::to_string(sold), ": ", std::to_string(states), " states, ", Hex(digest.value));
    }
}

// A box's view as the page keeps it: every call printed, the board and the
// graphs drawn by the shared code.
class PrintingView : public BoxView {
public:
    // Without pictures, only the calls and texts are printed.
    PrintingView(const TicketBox& box, bool pictures) : box_(box), pictures_(pictures)
    {
        if (!pictures_)
            return;
        for (GraphTrace* graph : {&winners_, &profit_}) {
            graph->picture = MakePixels(GraphWidth, GraphHeight, GraphBackground);
            DrawGraphLines(Span(graph->picture), graph == &winners_ ? GraphKind::Winners : GraphKind::Profit);
        }
        SyncBoard(board_, bits_, box_);
        ShowAtScales();
    }

    void SetDisplay(DisplaySlot slot, std::string_view text) override
    {
        Print(DisplaySlotName(slot), "=", text);
        shown_[int(slot)] = text;
    }

    // What screen readers hear once a run that sold sold tickets has ended,
    // from the displays as they show it, as both front ends hear it.
    void PrintAnnouncements(int sold)
    {
        Print("said: ", RunAnnouncement(shown_[int(DisplaySlot::Label2)], sold, box_));
        Print("board: ", BoardDescription(box_));
        Print("graphs: ", GraphDescription(shown_[int(DisplaySlot::L_WinRem_Percent)], box_), " | ",
              GraphDescription(shown_[int(DisplaySlot::L_Profit_Percent)], box_));
    }
    void ShowNotice(const std::string& text) override { Print("notice: ", text); }
    void PlotSale() override
    {
        const int sold = TicketsSold(box_);
        const GraphHeights heights = HeightsAfterSale(sold, box_.WinnersSold, box_.PrizesPaid);
        Print("plot ", std::to_string(heights.winners), " ", std::to_string(heights.profit));
        if (!pictures_)
            return;
        LineTo(winners_, {sold, GraphZeroY - heights.winners});
        LineTo(profit_, {sold, GraphZeroY - heights.profit});
    }
    void PaintBoard() override
    {
        Print("paint");
        if (pictures_)
            SyncBoard(board_, bits_, box_);
    }

    // The pictures as they are now, and as fractional scales show them, each
    // brought up to date from its last showing.
    void PrintPictures()
    {
        if (!pictures_)
            return;
        ShowAtScales();
        Digest board, graphs, scaled;
        board.Picture(board_.picture);
        graphs.Picture(winners_.picture);
        graphs.Picture(profit_.picture);
        for (const ScaledPixels& s : scaled_)
            scaled.Picture(s.device);
        Print("board ", Hex(board.value), " graphs ", Hex(graphs.value), " scaled ", Hex(scaled.value));
    }

private:
    void ShowAtScales()
    {
        const Pixels* pictures[] = {&board_.picture, &winners_.picture, &profit_.picture};
        // Where the window places them.
        constexpr Point Places[] = {{0, 0}, {5, 350}, {5, 475}};
        constexpr double Scales[] = {1.25, 1.5, 1.75};
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k) {
                const double s = Scales[i];
                const Pixels& p = *pictures[k];
                const Point at = Places[k];
                ShowScaled(scaled_[3 * i + k], View(p),
                           PlaceOnDevice(at.x * s, at.y * s, (at.x + p.width) * s, (at.y + p.height) * s, s));
            }
    }

    const TicketBox& box_;
    const bool pictures_;
    std::array<std::string, DisplaySlotCount> shown_;
    TicketPixels bits_ = MakeTicketPictures();
    BoardPixels board_;
    GraphTrace winners_, profit_;
    std::array<ScaledPixels, 9> scaled_;
};

void PrintBox(std::uint64_t seed, std::string_view separator, bool pictures)
{
    Print("box ", std::to_string(seed));
    SeedRandomWith(seed);
    TicketBox box;
    ResetBox(box);
    PrintingView view(box, pictures);
    for (const DisplayText& d : InitialDisplays())
        view.SetDisplay(d.slot, d.text);
    view.PrintAnnouncements(0);
    // Runs of several lengths, one past the end of the box and one after it.
    constexpr int Runs[] = {1, 100, 37, 2, 100, 99, 100, 5};
    for (int count : Runs) {
        Print("buy ", std::to_string(count));
        const int before = box.TicketsRemaining;
        BuyTickets(box, view, count, separator);
        view.PrintAnnouncements(before - box.TicketsRemaining);
        view.PrintPictures();
    }
}

// The first line where two outputs part, counted from 1, or 0 if none does.
int FirstDifference(std::string_view a, std::string_view b)
{
    int line = 1;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            return line;
        line += a[i] == '\n';
    }
    return a.size() == b.size() ? 0 : line;
}

std::string_view Line(std::string_view text, int number)
{
    for (; number > 1; --number)
        text.remove_prefix(std::min(text.size(), text.find('\n') + 1));
    return text.substr(0, text.find('\n'));
}

} // namespace

// With no arguments, prints the output. With --compare FILE, compares it
// with FILE and fails at the first line where they part.
int main(int argc, char* argv[])
{
    for (int language = 0; language < LanguageCount(); ++language) {
        const std::string_view code = LanguageCode(language);
        if (!SetLanguage(code) && language > 0) {
            std::fprintf(stderr, "no catalogue for %.*s\n", int(code.size()), code.data());
            return 1;
        }
        Print("language ", code, " ", CurrentLanguage());
        // English writes a decimal point; French, Spanish and German, as the
        // page and the window write them there, a decimal comma.
        const std::string_view mark = language == 0 ? "." : ",";
        PrintTexts();
        PrintStates(mark);
        for (std::uint64_t seed : {1u, 7u, 2026u})
            PrintBox(seed, mark, language == 0);
    }
    if (argc == 1) {
        std::fwrite(output.data(), 1, output.size(), stdout);
        return 0;
    }
    if (argc != 3 || std::string_view(argv[1]) != "--compare") {
        std::fprintf(stderr, "usage: wasm_digest [--compare FILE]\n");
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary);
    const std::string other{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (const int line = FirstDifference(output, other); line != 0) {
        const std::string_view here = Line(output, line), there = Line(other, line);
        std::fprintf(stderr, "line %d: here \"%.*s\", in %s \"%.*s\"\n", line, int(here.size()), here.data(), argv[2],
                     int(there.size()), there.data());
        return 1;
    }
    std::printf("%d lines alike\n", int(std::count(output.begin(), output.end(), '\n')));
    return 0;
}

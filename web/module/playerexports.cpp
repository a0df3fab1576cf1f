// The player's side as the page calls it: a WebAssembly module of its own,
// which the page fetches and starts only when the view first opens, so that
// its chances table and sale cost the window's start nothing. Plain C, as
// the window's module is; texts go out as NUL-terminated UTF-8 valid until
// the next call of the same function.

#include "core/catalogue.h"
#include "core/displays.h"
#include "core/playerchances.h"
#include "core/playersale.h"
#include "core/playertexts.h"
#include "core/random.h"
#include "core/textbuilder.h"
#include "core/ticketbox.h"
#include "front/layout.h"
#include "front/playerchart.h"
#include "front/playerlayout.h"
#include "front/playertexts.h"
#include "web/module/canvaspixels.h"
#include "web/module/json.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// How many boxes one press of the sale button sells.
constexpr int SaleBoxes = 1000;

struct PlayerSide {
    PlayerSide() { generator.SeedFromClock(); }

    RandomGenerator generator;
    TicketBox box;
    int tickets = 1;
    std::optional<PlayerTally> tally;
    // The chart's width in the view's pixels: narrower on a phone held
    // upright, where it is as wide as the column.
    int chartWidth = ChartArea.width;
};

PlayerSide& Side()
{
    static PlayerSide side;
    return side;
}

// The labels whose texts players_view sends first, in its order.
constexpr auto ViewTextLabels = [] {
    std::array<std::string_view, 4 + 2 * FigureRowCount> names{};
    std::size_t i = 0;
    names[i++] = TicketsCaptionLabel.name;
    for (int row = 0; row < FigureRowCount; ++row) {
        names[i++] = ExactFigureLabels[row].name;
        names[i++] = SimulatedFigureLabels[row].name;
    }
    names[i++] = SimulatedHeadingLabel.name;
    names[i++] = BoxesSoldLabel.name;
    names[i++] = SellerKeptLabel.name;
    return names;
}();

// What players_view last sent, slot by slot, and what it sends now.
struct ViewSlots {
    static constexpr char SlotEnd = '\x1f';
    static constexpr char Unchanged = '\x1d';

    std::vector<std::string> shown;
    std::string out;
    // The slots of the count of boxes sold and of what the seller kept.
    std::size_t boxesSold = 0, sellerKept = 0;

    void Put(std::size_t slot, std::string_view text)
    {
        if (slot < shown.size() && shown[slot] == text) {
            out += Unchanged;
        } else {
            if (slot >= shown.size())
                shown.resize(slot + 1);
            shown[slot].assign(text);
            out += text;
        }
        out += SlotEnd;
    }

    // Forgets the slots past count, which the page has dropped.
    void Trim(std::size_t count)
    {
        if (shown.size() > count)
            shown.resize(count);
    }
};

ViewSlots& View()
{
    static ViewSlots view;
    return view;
}

// The chart's pictures, each drawn over from showing to showing, and the
// device pixels the page puts. A canvas of one device pixel a picture pixel
// takes a picture drawn in its own byte order as it is; at other sizes the
// picture is scaled to it.
struct ChartCanvas {
    // Scaling costs each device pixel of an area it works out again, many
    // times what a put costs: the picture scaled is drawn in narrow bands,
    // close to its changes, which are put merged.
    static constexpr int ScaledBandWidth = 2;

    Pixels direct;
    PlayerChartDrawing directDrawing{ChannelOrder::ImageData};
    // Whether the last showing was the direct picture's.
    bool showedDirect = false;
    Pixels picture;
    PlayerChartDrawing drawing{ChannelOrder::Argb, ScaledBandWidth};
    CanvasPixels canvas;
    std::vector<std::int32_t> changes{0};

    // Each area costs the page a call to put: one next to the last, whose
    // rectangle together with it holds few more pixels than the two, is put
    // with it.
    void SetChanges(const std::vector<PixelRect>& areas)
    {
        constexpr long MergeSlack = 4096;
        const auto size = [](const PixelRect& r) { return long(r.right - r.left) * long(r.bottom - r.top); };
        changes.assign(1, 0);
        const auto put = [this](const PixelRect& r) {
            ++changes[0];
            changes.insert(changes.end(), {r.left, r.top, r.right - r.left, r.bottom - r.top});
        };
        PixelRect pending;
        for (const PixelRect& r : areas) {
            PixelRect joint = pending;
            joint.Add(r);
            if (!pending.Empty() && size(joint) > size(pending) + size(r) + MergeSlack) {
                put(pending);
                joint = r;
            }
            pending = joint;
        }
        if (!pending.Empty())
            put(pending);
    }
};

ChartCanvas& Chart()
{
    static ChartCanvas chart;
    return chart;
}

const char* Keep(std::string& slot, std::string text)
{
    slot = std::move(text);
    return slot.c_str();
}

char separator[MaxSeparatorBytes + 1] = ".";
char languageCode[16];


} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* players_language_buffer()
{
    return languageCode;
}

EMSCRIPTEN_KEEPALIVE int players_language_size()
{
    return int(sizeof languageCode - 1);
}

// As the window's module sets it: 1 when the code has a catalogue.
EMSCRIPTEN_KEEPALIVE int players_set_language()
{
    languageCode[sizeof languageCode - 1] = '\0';
    return SetLanguage(languageCode) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE char* players_separator_buffer()
{
    return separator;
}

EMSCRIPTEN_KEEPALIVE int players_separator_size()
{
    return int(MaxSeparatorBytes);
}

EMSCRIPTEN_KEEPALIVE void players_seed(std::uint32_t high, std::uint32_t low)
{
    Side().generator.Seed(std::uint64_t(high) << 32 | low);
}

// The view's layout and fixed texts, in the language set. Each label's
// text, where it is fixed, is its "text"; players_view gives the others by
// label name.
EMSCRIPTEN_KEEPALIVE const char* players_front()
{
    static std::string json;
    const auto fixedText = [](std::string_view name) -> std::string_view {
        if (name == ExactHeadingLabel.name)
            return ExactHeading;
        if (name == SellerKeepsLabel.name)
            return SellerKeepsText;
        if (name == ShareAxisLabel.name)
            return ChartShareAxis;
        if (name == ResultAxisLabel.name)
            return ChartResultAxis;
        for (int row = 0; row < FigureRowCount; ++row)
            if (name == FigureCaptionLabels[row].name)
                return row < PlayerOutcomeCount ? std::string_view(OutcomeCaptions[row]) : std::string_view(AverageCaption);
        return "";
    };
    Json j;
    j.Open('{')
        .Field("title", Format(Tr(PlayerSideTitle), "Stubwell Prize"))
        .Field("width", PlayerSideWidth)
        .Field("height", PlayerSideHeight)
        .Key("colour").Item([](Json& j) { j.Colour(PlayerSideColour); });
    j.Key("labels").Open('[');
    for (const PlayerLabelSpec& l : PlayerLabels) {
        LabelFields(j.Open('{'), l)
            .Field("text", fixedText(l.name))
            .Field("room", l.room)
            .Close('}');
    }
    j.Close(']');
    j.Key("figures").Open('[');
    for (int row = 0; row < FigureRowCount; ++row) {
        j.Open('{')
            .Field("caption", FigureCaptionLabels[row].name)
            .Field("exact", ExactFigureLabels[row].name)
            .Field("simulated", SimulatedFigureLabels[row].name)
            .Close('}');
    }
    j.Close(']');
    j.Key("viewTexts").Open('[');
    for (const std::string_view name : ViewTextLabels)
        j.Item([&](Json& j) { j.String(name); });
    j.Close(']');
    j.Key("trackBar").Open('{')
        .Field("name", PlayerTrackBarControl.name)
        .Field("area", PlayerTrackBarControl.area)
        .Field("accessibleName", PlayerTrackBarControl.accessibleName)
        .Field("caption", TicketsCaptionLabel.name)
        .Field("minimum", PlayerTrackBarMinimum)
        .Field("maximum", PlayerTrackBarMaximum)
        .Field("pageStep", PlayerTrackBarPageStep)
        .Close('}');
    j.Key("sell").Open('{')
        .Field("name", SellBoxesControl.name)
        .Field("area", SellBoxesControl.area)
        .Field("caption", Format(TrN(SellBoxesCaption, SaleBoxes), CountText(SaleBoxes)))
        .Field("room", SellBoxesCaptionRoom)
        .Field("boxes", SaleBoxes)
        .Close('}');
    j.Key("close").Open('{')
        .Field("name", ClosePlayerSideControl.name)
        .Field("area", ClosePlayerSideControl.area)
        .Field("caption", ClosePlayerSide)
        .Field("room", ClosePlayerSideRoom)
        .Close('}');
    j.Field("buttonFontPixels", WindowFontPixels);
    j.Key("chart").Open('{')
        .Field("area", ChartArea)
        .Field("name", ChartName)
        .Field("labelTop", MoneyLabelTop)
        .Field("labelHeight", MoneyLabelHeight)
        .Field("labelPixels", MoneyLabelPixels)
        .Key("labelColour").Item([](Json& j) { j.Colour(MoneyLabelColour); })
        .Field("labelRoom", MoneyLabelRoom)
        .Close('}');
    return Keep(json, j.Close('}').Take());
}

// Sets how many tickets each player buys; a sale of another count is
// discarded.
EMSCRIPTEN_KEEPALIVE void players_set_tickets(int tickets)
{
    PlayerSide& side = Side();
    tickets = std::clamp(tickets, 1, MaxPlayerTickets);
    if (tickets != side.tickets)
        side.tally.reset();
    side.tickets = tickets;
}

// A fresh sale, replacing the last.
EMSCRIPTEN_KEEPALIVE void players_sale_start()
{
    Side().tally = NewTally(Side().tickets);
}

// Sells up to count more boxes of the sale; returns how many it has sold.
EMSCRIPTEN_KEEPALIVE int players_sell(int count)
{
    PlayerSide& side = Side();
    if (!side.tally)
        return 0;
    PlayerTally& tally = *side.tally;
    for (int i = 0; i < count && tally.boxes < SaleBoxes; ++i)
        SellBoxToPlayers(side.box, side.generator, tally);
    return int(tally.boxes);
}

// Returns the width set, within what the chart can take.
EMSCRIPTEN_KEEPALIVE int players_set_chart_width(int width)
{
    return Side().chartWidth = std::clamp(width, MostPlayerResults(), int(ChartArea.width));
}

// What the view shows for the count set and the sale so far, with the
// decimal mark the page wrote into the separator buffer, as slots: the
// texts of ViewTextLabels, the figures' accessible names, the track bar's
// value text, the chart's text equivalent, then each money label's x and
// text. Each slot's value ends in a SlotEnd; one that has not changed since
// the last call is only Unchanged, so that a step of the track bar costs
// the page what it changes.
EMSCRIPTEN_KEEPALIVE const char* players_view()
{
    const PlayerSide& side = Side();
    ViewSlots& view = View();
    separator[MaxSeparatorBytes] = '\0';
    const std::string_view mark = separator;
    const PlayerChances& chances = ChancesFor(side.tickets);
    const PlayerTally* tally = side.tally && side.tally->boxes > 0 ? &*side.tally : nullptr;
    const std::int64_t boxes = tally ? tally->boxes : 0;
    const std::string caption = PlayerTicketsText(side.tickets);
    view.out.clear();
    std::size_t slot = 0;
    const auto put = [&](std::string_view text) { view.Put(slot++, text); };
    put(caption);
    for (int row = 0; row < FigureRowCount; ++row) {
        put(FigureText(chances, row, mark));
        put(tally ? SimulatedFigureText(*tally, row, mark) : "");
    }
    put(tally ? Format(TrN(SimulatedHeading, boxes), CountText(boxes)) : "");
    view.boxesSold = slot;
    put(tally ? Format(TrN(BoxesSoldText, boxes), CountText(boxes)) : "");
    view.sellerKept = slot;
    put(tally ? SellerKeptText(*tally) : "");
    for (int row = 0; row < FigureRowCount; ++row)
        put(FigureAccessibleName(chances, tally, row, mark));
    put(caption);
    put(ChartTextEquivalent(chances, mark));
    for (const ChartTick& tick : ChartTicks(chances, side.chartWidth)) {
        put(std::to_string(tick.x));
        put(AmountText(tick.amount));
    }
    view.Trim(slot);
    return view.out.c_str();
}

// What screen readers hear once the sale has ended, of the sale as the view
// last showed it.
EMSCRIPTEN_KEEPALIVE const char* players_sale_ended()
{
    static std::string text;
    const ViewSlots& view = View();
    if (view.shown.size() <= std::max(view.boxesSold, view.sellerKept) || view.shown[view.boxesSold].empty())
        return Keep(text, "");
    return Keep(text, Format(Tr(SaleEndedAnnouncement), view.shown[view.boxesSold], view.shown[view.sellerKept]));
}

// The chart as the view shows it now, at width × height device pixels:
// R, G, B, A bytes, valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* players_chart(int width, int height)
{
    ChartCanvas& chart = Chart();
    const PlayerSide& side = Side();
    const PlayerChances& chances = ChancesFor(side.tickets);
    const PlayerTally* tally = side.tally && side.tally->boxes > 0 ? &*side.tally : nullptr;
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Drawn over the last picture, so that a step of the track bar or a
    // slice of a sale writes only the pixels it changes.
    if (width == side.chartWidth && height == ChartArea.height) {
        if (chart.direct.width != width)
            chart.direct = MakePixels(width, height, 0);
        const std::vector<Rect>& written = chart.directDrawing.Draw(Span(chart.direct), chances, tally);
        // A canvas that showed the other picture has been sized again, and
        // cleared.
        std::vector<PixelRect> areas;
        if (!chart.showedDirect)
            areas.push_back({0, 0, width, height});
        else
            for (const Rect& r : written)
                areas.push_back(PixelRect::Of(r));
        chart.showedDirect = true;
        chart.SetChanges(areas);
        return reinterpret_cast<const std::uint8_t*>(chart.direct.pixels.data());
    }
    if (chart.showedDirect) {
        chart.canvas = CanvasPixels();
        chart.showedDirect = false;
    }
    if (chart.picture.width != side.chartWidth)
        chart.picture = MakePixels(side.chartWidth, ChartArea.height, Opaque(ChartBackground));
    const std::vector<Rect>& written = chart.drawing.Draw(Span(chart.picture), chances, tally);
    const std::uint8_t* bytes = chart.canvas.ShowAreas(chart.picture, width, height, written);
    chart.SetChanges(chart.canvas.Changes());
    return bytes;
}

// The device pixels the last players_chart changed: a count, then x, y,
// width and height of each area.
EMSCRIPTEN_KEEPALIVE const std::int32_t* players_chart_changed()
{
    return Chart().changes.data();
}

} // extern "C"

// The functions the page calls. Plain C, so that the page needs no generated
// wrappers (which would need eval) and the module stays small. Texts go out
// as NUL-terminated UTF-8 that stays valid until the next call of the same
// function.

#include "web/module/playback.h"

#include "core/catalogue.h"
#include "core/displays.h"
#include "core/random.h"
#include "front/board.h"
#include "front/layout.h"
#include "front/texts.h"
#include "web/module/canvaspixels.h"
#include "web/module/frontjson.h"
#include "web/module/pagetexts.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

Playback& Game()
{
    static Playback playback;
    return playback;
}

const char* Keep(std::string& slot, std::string text)
{
    slot = std::move(text);
    return slot.c_str();
}

std::array<CanvasPixels, 3>& Canvases()
{
    static std::array<CanvasPixels, 3> canvases;
    return canvases;
}

// The ticket pictures as the board's canvas takes them at k times the
// board's size, each made when first needed at that k: a frame that sells
// one ticket then puts its picture as it is, with nothing drawn or copied.
const std::uint8_t* CellBytes(const TicketPixels& bits, TicketCode code, int k)
{
    static std::array<std::vector<std::uint8_t>, TicketPictureCount> cells;
    static std::array<int, TicketPictureCount> madeAt{};
    std::vector<std::uint8_t>& bytes = cells[std::size_t(code)];
    if (madeAt[std::size_t(code)] != k) {
        const std::size_t side = std::size_t(TicketPictureSize) * std::size_t(k);
        bytes.resize(side * side * 4);
        PutBlocks(bits[std::size_t(code)], k, bytes.data());
        madeAt[std::size_t(code)] = k;
    }
    return bytes.data();
}

// The page writes the decimal separator here before a purchase.
char separator[MaxSeparatorBytes + 1];

// The page writes a language's code here before stubwell_set_language.
char languageCode[16];

} // namespace

extern "C" {

// The layout and the fixed texts, in the language set last.
EMSCRIPTEN_KEEPALIVE const char* stubwell_front()
{
    static std::string json;
    return Keep(json, FrontJson());
}

// The languages with a catalogue, English first, as a JSON list of codes.
EMSCRIPTEN_KEEPALIVE const char* stubwell_languages()
{
    static std::string json;
    std::string list = "[";
    for (int i = 0; i < LanguageCount(); ++i)
        list += (i > 0 ? ",\"" : "\"") + std::string(LanguageCode(i)) + '"';
    return Keep(json, list + ']');
}

EMSCRIPTEN_KEEPALIVE char* stubwell_language_buffer()
{
    return languageCode;
}

EMSCRIPTEN_KEEPALIVE int stubwell_language_size()
{
    return int(sizeof languageCode - 1);
}

// Sets the language whose code the page wrote into the buffer, as a
// NUL-terminated string: every text the module gives from then on, the
// displays of the next box and purchase included, is in it. Returns 1 when
// the code has a catalogue; otherwise, English is set and 0 returned.
EMSCRIPTEN_KEEPALIVE int stubwell_set_language()
{
    languageCode[sizeof languageCode - 1] = '\0';
    return SetLanguage(languageCode) ? 1 : 0;
}

// The code of the language set, "en" for English.
EMSCRIPTEN_KEEPALIVE const char* stubwell_language()
{
    return CurrentLanguage().data();
}

EMSCRIPTEN_KEEPALIVE void stubwell_seed(std::uint32_t high, std::uint32_t low)
{
    SeedRandomWith(std::uint64_t(high) << 32 | low);
}

EMSCRIPTEN_KEEPALIVE char* stubwell_separator_buffer()
{
    return separator;
}

EMSCRIPTEN_KEEPALIVE int stubwell_separator_size()
{
    return int(MaxSeparatorBytes);
}

EMSCRIPTEN_KEEPALIVE void stubwell_start_new_box()
{
    Game().StartNewBox();
}

EMSCRIPTEN_KEEPALIVE void stubwell_buy(int count)
{
    Game().Buy(count, separator);
}

// 0: the run has ended; 1: a frame to show; 2: a notice to show.
EMSCRIPTEN_KEEPALIVE int stubwell_next()
{
    return int(Game().Next());
}

EMSCRIPTEN_KEEPALIVE const char* stubwell_notice()
{
    return Game().Notice().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* stubwell_display(int slot)
{
    static std::string text;
    return Keep(text, std::string(Game().Shown(DisplaySlot(std::clamp(slot, 0, DisplaySlotCount - 1)))));
}

// Where the track bar ends up when set to position: within the tickets left,
// and never below its minimum.
EMSCRIPTEN_KEEPALIVE int stubwell_track_bar_position(int position)
{
    position = std::clamp(position, TrackBarMinimum, TrackBarMaximum);
    return std::max(TrackBarMinimum, std::min(position, Game().Box().TicketsRemaining));
}

EMSCRIPTEN_KEEPALIVE const char* stubwell_buy_caption(int position)
{
    static std::string text;
    return Keep(text, BuyCaption(position));
}

EMSCRIPTEN_KEEPALIVE const char* stubwell_run_announcement()
{
    static std::string text;
    const Playback& game = Game();
    return Keep(text, RunAnnouncement(game.Shown(DisplaySlot::Label2), game.Sold(), game.Described()));
}

// 0: the board; 1: the winners graph; 2: the profit graph.
EMSCRIPTEN_KEEPALIVE const char* stubwell_description(int area)
{
    static std::string text;
    const Playback& game = Game();
    switch (area) {
    case 1:
        return Keep(text, GraphDescription(game.Shown(DisplaySlot::L_WinRem_Percent), game.Described()));
    case 2:
        return Keep(text, GraphDescription(game.Shown(DisplaySlot::L_Profit_Percent), game.Described()));
    default:
        return Keep(text, BoardDescription(game.Described()));
    }
}

// The canvas pixels of the board (area 0) or a graph (1: winners, 2: profit)
// as the page shows them now, at width × height device pixels: R, G, B, A
// bytes, valid until the next call for the same area.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* stubwell_picture(int area, int width, int height)
{
    area = std::clamp(area, 0, 2);
    Playback& game = Game();
    const Pixels& picture = area == 0 ? game.Board() : game.Graph(area == 1 ? GraphKind::Winners : GraphKind::Profit);
    return Canvases()[area].Show(picture, std::max(width, 1), std::max(height, 1), game.TakeChanged(area));
}

// Each canvas brought up to date at the size it was last shown at, in one
// call for a run's frame. For each of the three in turn, the device pixels
// that changed: x, y, width, height and where their bytes are, row after row.
EMSCRIPTEN_KEEPALIVE const std::int32_t* stubwell_frame()
{
    static std::array<std::int32_t, 15> rects;
    Playback& game = Game();
    for (int area = 0; area < 3; ++area) {
        CanvasPixels& canvas = Canvases()[area];
        if (const int k = canvas.WholeMultiple(); area == 0 && k > 0) {
            if (const std::optional<int> cell = game.TakeOneCell()) {
                const Point at = CellOrigin(*cell);
                const std::int32_t side = TicketPictureSize * k;
                const std::uint8_t* bytes = CellBytes(game.TicketPictures(), game.Painted().TicketCodes[std::size_t(*cell)], k);
                const std::array<std::int32_t, 5> rect{at.x * k, at.y * k, side, side,
                    std::int32_t(reinterpret_cast<std::uintptr_t>(bytes))};
                std::copy(rect.begin(), rect.end(), rects.begin());
                continue;
            }
        }
        stubwell_picture(area, canvas.Width(), canvas.Height());
        const PixelRect& r = canvas.Changed();
        const std::array<std::int32_t, 5> rect{r.left, r.top, std::max(r.right - r.left, 0),
            std::max(r.bottom - r.top, 0), std::int32_t(reinterpret_cast<std::uintptr_t>(canvas.ChangedBytes()))};
        std::copy(rect.begin(), rect.end(), rects.begin() + area * 5);
    }
    return rects.data();
}

} // extern "C"

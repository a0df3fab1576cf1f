#pragma once

#include "core/catalogue.h"
#include "core/displays.h"
#include "front/pixels.h"

#include <array>
#include <cstdint>
#include <string_view>

// The window's layout and its fixed texts, shared by the desktop window and
// the page so that neither keeps a copy of its own. Positions are pixels from
// the top-left corner of the client area.

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

inline constexpr Rgb WindowColour = 0x004040;
inline constexpr Rgb White = 0xffffff;
inline constexpr Rgb Lime = 0x00ff00;
inline constexpr Rgb Yellow = 0xffff00;

// TRANSLATORS: the window's title; "Stubwell Prize" and "Quarnby" are names.
inline constexpr Message WindowCaption = N_("Stubwell Prize.  A pull-tab demonstration by Quarnby.");
inline constexpr int ClientWidth = 787;
inline constexpr int ClientHeight = 570;
inline constexpr int OpeningLeft = 192;
inline constexpr int OpeningTop = 107;
// The window's own font, used by the buttons, in pixels.
inline constexpr int WindowFontPixels = 11;

inline constexpr Rect BoardArea{0, 0, 320, 320};
inline constexpr Rect WinnersGraphArea{5, 350, 450, 95};
inline constexpr Rect ProfitGraphArea{5, 475, 450, 95};

// A label. Displays carry no caption; their name is their DisplaySlot's.
// Every label but the outcome line takes the width of its text.
struct LabelSpec {
    std::string_view name;
    int left, top, height;
    int pixelSize;
    Rgb colour;
    Message caption;
};

// Every label, in stacking order: a later one lies over an earlier one.
// TRANSLATORS: the statistics' captions end where the English ones end (at
// their left edge plus their English width), so a translation may be as
// wide as the English, at 16 pixels; Label1 (13 pixels) is centred over the
// buttons; the graph captions (15 pixels) run above their graphs, 450
// pixels wide.
inline constexpr std::array<LabelSpec, 31> Labels{{
    {"Label1", 541, 9, 16, 13, White, N_("Move the trackbar to buy more tickets!")},
    {"Label4", 544, 160, 18, 16, White, N_("Tickets in Box")},
    {"Label5", 555, 180, 18, 16, White, N_("Tickets Sold")},
    {"Label6", 512, 199, 18, 16, White, N_("Tickets Remaining")},
    {"Label3", 591, 246, 18, 16, White, N_("Income")},
    {"Label7", 560, 270, 18, 16, White, N_("Prizes Paid")},
    {"Label8", 604, 294, 18, 16, White, N_("Profit")},
    {"Label9", 484, 329, 18, 16, White, N_("Winning Tickets in Box")},
    {"Label10", 495, 353, 18, 16, White, N_("Winning Tickets Sold")},
    {"Label11", 501, 377, 18, 16, White, N_("Winning Tickets Left")},
    {"L_Box", 652, 160, 18, 16, Lime, ""},
    {"L_Sold", 652, 180, 18, 16, Lime, ""},
    {"L_Remaining", 652, 199, 18, 16, Lime, ""},
    {"L_Sold_Percent", 720, 180, 18, 16, Yellow, ""},
    {"L_Remaining_Percent", 720, 199, 18, 16, Yellow, ""},
    {"L_Income", 652, 246, 18, 16, Lime, ""},
    {"L_Prizes", 652, 270, 18, 16, Lime, ""},
    {"L_Profit", 652, 294, 18, 16, Lime, ""},
    {"L_Prizes_Percent", 720, 270, 18, 16, Yellow, ""},
    {"L_Profit_Percent", 720, 294, 18, 16, Yellow, ""},
    {"L_Win_Box", 652, 329, 18, 16, Lime, ""},
    {"L_Winners", 652, 353, 18, 16, Lime, ""},
    {"L_Win_Remaining", 652, 377, 18, 16, Lime, ""},
    {"L_Winners_Percent", 720, 353, 18, 16, Yellow, ""},
    {"L_WinRem_Percent", 720, 377, 18, 16, Yellow, ""},
    {"Label12", 526, 409, 18, 16, White, N_("Odds of Winning")},
    {"L_Odds", 652, 409, 18, 16, Lime, ""},
    {"L_Odds_Percent", 720, 409, 18, 16, Yellow, ""},
    {"Label13", 23, 328, 17, 15, Yellow, N_("Percent of Winning Tickets in the Box (Starting at 21.5%)")},
    {"Label2", 518, 127, 18, 13, Lime, ""},
    {"Label14", 62, 455, 17, 15, Yellow, N_("Profit Percentage (End Payout will be 90%)")},
}};
// The outcome line alone keeps a fixed width, its text centred across it.
inline constexpr int OutcomeWidth = 268;

// The label a display is named after, if it is one.
const LabelSpec* LabelOfSlot(DisplaySlot slot);

// The caption a screen reader reads before each display's figure: the label
// in the same row. Indexed by DisplaySlot; the outcome line has none.
inline constexpr std::array<std::string_view, DisplaySlotCount> DisplayCaptions{
    "", "Label4", "Label5", "Label6", "Label5", "Label6", "Label3", "Label7", "Label7", "Label8",
    "Label8", "Label9", "Label10", "Label11", "Label10", "Label11", "Label12", "Label12",
};
inline constexpr Message OutcomeDescription = N_("Outcome of the last ticket");

// The two pictures beside the board and under the statistics.
struct PictureSpec {
    std::string_view name;
    Rect area;
    Message accessibleName;
};
inline constexpr PictureSpec PayoutImage{"Image1", {320, 0, 189, 320}, N_("Probability/Payout Schedule")};
inline constexpr PictureSpec LogoImage{"Image2", {464, 437, 323, 114}, N_("Quarnby logo")};

// The controls, in tab order. The track bar has the focus at start.
struct ControlSpec {
    std::string_view name;
    Rect area;
    // A button's caption, & before the underlined letter; none for the
    // track bar.
    Message caption;
    Message accessibleName;
    Message description;
    // The side of a button's square glyph, in pixels; none for the track bar.
    int glyphSide = 0;
};
inline constexpr ControlSpec TrackBarControl{
    "TrackBar1", {525, 24, 254, 45}, "", N_("Tickets to buy"), N_("How many tickets the Buy button buys, 1 to 100")};
// TRANSLATORS: button captions beside a 32-pixel picture, at 11 pixels; the
// letter after & is the button's key, shown underlined.
inline constexpr ControlSpec BuyControl{"B_Buy", {527, 72, 129, 49}, N_("Buy a ticket"), "", N_("Buys the tickets chosen on the track bar"), 32};
inline constexpr ControlSpec ResetControl{"B_Reset", {656, 72, 129, 49}, N_("&Reset"), "", N_("Opens a new box of 400 tickets"), 16};
inline constexpr ControlSpec CloseControl{"B_Close", {704, 544, 75, 25}, N_("&Bye!"), "", N_("Closes the program"), 18};

inline constexpr int TrackBarMinimum = 1;
inline constexpr int TrackBarMaximum = 100;
inline constexpr int TrackBarPageStep = 2;

// What screen readers call the painted board and graphs.
inline constexpr Message BoardName = N_("Ticket board");
inline constexpr Message WinnersGraphName = N_("Percent of Winning Tickets in the Box");
inline constexpr Message ProfitGraphName = N_("Profit Percentage");

#pragma once

#include "core/displays.h"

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

inline constexpr std::string_view WindowCaption = "Stubwell Prize.  A pull-tab demonstration by Quarnby.";
inline constexpr int ClientWidth = 787;
inline constexpr int ClientHeight = 570;
inline constexpr int OpeningLeft = 192;
inline constexpr int OpeningTop = 107;
// The window's own font, used by the buttons, in pixels.
inline constexpr int WindowFontPixels = 11;

struct Rect {
    int left, top, width, height;
};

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
    std::string_view caption;
};

// Every label, in stacking order: a later one lies over an earlier one.
inline constexpr std::array<LabelSpec, 31> Labels{{
    {"Label1", 541, 9, 16, 13, White, "Move the trackbar to buy more tickets!"},
    {"Label4", 544, 160, 18, 16, White, "Tickets in Box"},
    {"Label5", 555, 180, 18, 16, White, "Tickets Sold"},
    {"Label6", 512, 199, 18, 16, White, "Tickets Remaining"},
    {"Label3", 591, 246, 18, 16, White, "Income"},
    {"Label7", 560, 270, 18, 16, White, "Prizes Paid"},
    {"Label8", 604, 294, 18, 16, White, "Profit"},
    {"Label9", 484, 329, 18, 16, White, "Winning Tickets in Box"},
    {"Label10", 495, 353, 18, 16, White, "Winning Tickets Sold"},
    {"Label11", 501, 377, 18, 16, White, "Winning Tickets Left"},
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
    {"Label12", 526, 409, 18, 16, White, "Odds of Winning"},
    {"L_Odds", 652, 409, 18, 16, Lime, ""},
    {"L_Odds_Percent", 720, 409, 18, 16, Yellow, ""},
    {"Label13", 23, 328, 17, 15, Yellow, "Percent of Winning Tickets in the Box (Starting at 21.5%)"},
    {"Label2", 518, 127, 18, 13, Lime, ""},
    {"Label14", 62, 455, 17, 15, Yellow, "Profit Percentage (End Payout will be 90%)"},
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
inline constexpr std::string_view OutcomeDescription = "Outcome of the last ticket";

// The two pictures beside the board and under the statistics.
struct PictureSpec {
    std::string_view name;
    Rect area;
    std::string_view accessibleName;
};
inline constexpr PictureSpec PayoutImage{"Image1", {320, 0, 189, 320}, "Probability/Payout Schedule"};
inline constexpr PictureSpec LogoImage{"Image2", {464, 437, 323, 114}, "Quarnby logo"};

// The controls, in tab order. The track bar has the focus at start.
struct ControlSpec {
    std::string_view name;
    Rect area;
    // A button's caption, & before the underlined letter; none for the
    // track bar.
    std::string_view caption;
    std::string_view accessibleName;
    std::string_view description;
};
inline constexpr ControlSpec TrackBarControl{
    "TrackBar1", {525, 24, 254, 45}, "", "Tickets to buy", "How many tickets the Buy button buys, 1 to 100"};
inline constexpr ControlSpec BuyControl{"B_Buy", {527, 72, 129, 49}, "Buy a ticket", "", "Buys the tickets chosen on the track bar"};
inline constexpr ControlSpec ResetControl{"B_Reset", {656, 72, 129, 49}, "&Reset", "", "Opens a new box of 400 tickets"};
inline constexpr ControlSpec CloseControl{"B_Close", {704, 544, 75, 25}, "&Bye!", "", "Closes the program"};

inline constexpr int TrackBarMinimum = 1;
inline constexpr int TrackBarMaximum = 100;
inline constexpr int TrackBarPageStep = 2;

// What screen readers call the painted board and graphs.
inline constexpr std::string_view BoardName = "Ticket board";
inline constexpr std::string_view WinnersGraphName = "Percent of Winning Tickets in the Box";
inline constexpr std::string_view ProfitGraphName = "Profit Percentage";

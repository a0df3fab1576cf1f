#pragma once

#include "core/catalogue.h"
#include "core/playerchances.h"
#include "core/playersale.h"

#include <string>
#include <string_view>

// The fixed texts of the player's side, shared by the window and the page.
// The room each has is given for its place in front/playerlayout.h.

// TRANSLATORS: the title of the player's side window; %1$s is the brand
// "Stubwell Prize", which stays as it is.
inline constexpr Message PlayerSideTitle = N_("%1$s — The Player's Side");

// TRANSLATORS: the caption of the player's side track bar, at 16 pixels in
// 450 pixels; also what screen readers say as it moves.
inline constexpr PluralMessage PlayerTicketsCaption =
    NP_("Each player buys %1$d ticket.", "Each player buys %1$d tickets.");

// TRANSLATORS: the accessible name of the player's side track bar.
inline constexpr Message PlayerTrackBarName = N_("Tickets each player buys");

// TRANSLATORS: the captions of the player's chances, at 16 pixels in 230
// pixels each: more back than the tickets cost; exactly what they cost;
// less, winning nothing included; those who lose whose tickets all lose.
inline constexpr std::array<Message, PlayerOutcomeCount> OutcomeCaptions{
    N_("Come out ahead"),
    N_("Break even"),
    N_("Lose money"),
    N_("Win nothing at all"),
};
// TRANSLATORS: the caption of a player's average result, at 16 pixels in
// 230 pixels.
inline constexpr Message AverageCaption = N_("Average result");

// TRANSLATORS: under the player's chances, at 13 pixels in 560 pixels;
// "$40" and "400" are the box's, "10%" its share.
inline constexpr Message SellerKeepsText = N_("The seller keeps $40 of every box of 400: 10%, whoever wins.");

// TRANSLATORS: the headings over the exact figures, at 13 pixels in 120
// pixels, and over those among simulated players, in 150 pixels; %1$s is a
// count with your group separator ("1,000").
inline constexpr Message ExactHeading = N_("Exact");
inline constexpr PluralMessage SimulatedHeading = NP_("In %1$s box", "In %1$s boxes");

// TRANSLATORS: the button that sells boxes to simulated players, at 11
// pixels in 150 pixels; %1$s is "1,000" with your group separator.
inline constexpr PluralMessage SellBoxesCaption = NP_("Sell %1$s box", "Sell %1$s boxes");

// TRANSLATORS: the count of boxes sold so far, at 13 pixels in 200 pixels;
// %1$s is a count with your group separator.
inline constexpr PluralMessage BoxesSoldText = NP_("%1$s box sold", "%1$s boxes sold");

// TRANSLATORS: what the simulated boxes kept, at 13 pixels in 560 pixels;
// %1$s an amount as "$%1$d" writes it, %2$s a count with your group
// separator.
inline constexpr PluralMessage SellerKeptEveryBox =
    NP_("The seller kept %1$s in %2$s box.", "The seller kept %1$s in every one of the %2$s boxes.");
// TRANSLATORS: as above when the boxes kept different amounts: %1$s and
// %2$s the least and most, %3$s the count.
inline constexpr PluralMessage SellerKeptRange =
    NP_("The seller kept %1$s to %2$s a box in %3$s box.", "The seller kept %1$s to %2$s a box in %3$s boxes.");

// TRANSLATORS: what screen readers hear for one figure: %1$s its caption,
// %2$s the exact figure.
inline constexpr Message FigureName = N_("%1$s: %2$s");
// TRANSLATORS: the same with the figure among simulated players: %3$s the
// count of boxes with your group separator, %4$s the figure among them.
inline constexpr PluralMessage FigureNameSimulated =
    NP_("%1$s: %2$s, in %3$s box %4$s", "%1$s: %2$s, in %3$s boxes %4$s");

// TRANSLATORS: the accessible name of the chart of a player's results.
inline constexpr Message ChartName = N_("What one player ends with");
// TRANSLATORS: the chart read aloud: %1$s and %2$s the lowest and highest
// results, %3$s the most likely, all as "$%1$d" writes amounts; %4$s its
// share ("4.42%").
inline constexpr Message ChartDescription =
    N_("Net results from %1$s to %2$s. The most likely, %3$s, comes to %4$s of players.");
// TRANSLATORS: one range of results read aloud after the chart's
// description: %1$s and %2$s amounts as "$%1$d" writes them, %3$s a share.
inline constexpr Message RangeShareText = N_("%1$s to %2$s: %3$s");
// TRANSLATORS: the chart's axes, at 11 pixels: along the bottom (450
// pixels) and upward (200 pixels).
inline constexpr Message ChartResultAxis = N_("A player's net result");
inline constexpr Message ChartShareAxis = N_("Share of players");

// TRANSLATORS: the payout poster's tooltip in the main window, naming the
// player's side and its key.
inline constexpr Message PosterTooltip = N_("The player's side (P)");
// TRANSLATORS: added to the payout poster's description for screen readers.
inline constexpr Message PosterPlayerHint = N_("Press P for the player's side.");
// TRANSLATORS: the button that closes the player's side on the page, at 11
// pixels in 75 pixels.
inline constexpr Message ClosePlayerSide = N_("Close");
// TRANSLATORS: what screen readers hear once a sale of boxes ends: %1$s is
// "N boxes sold", %2$s the seller's sentence.
inline constexpr Message SaleEndedAnnouncement = N_("%1$s. %2$s");

// The texts built from those, in the current language. separator is the
// locale's decimal mark.
std::string PlayerTicketsText(int tickets);
std::string FigureText(const PlayerChances& chances, int figure, std::string_view separator);
// figure 0 to 3 is an outcome, 4 the average; tally may be null (no sale yet).
std::string FigureAccessibleName(const PlayerChances& chances, const PlayerTally* tally, int figure,
                                 std::string_view separator);
std::string SimulatedFigureText(const PlayerTally& tally, int figure, std::string_view separator);
std::string SellerKeptText(const PlayerTally& tally);
// The chart's text equivalent: its description, then one line per range.
std::string ChartTextEquivalent(const PlayerChances& chances, std::string_view separator);

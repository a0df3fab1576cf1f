#pragma once

#include "core/catalogue.h"
#include "core/ticketbox.h"

#include <string>
#include <string_view>

// The texts both front ends say or show beyond the statistics themselves.

// TRANSLATORS: the notice when the program closes.
inline constexpr Message FarewellText =
    N_("Thank you for playing!  If you like this program or have suggestions for future programs or "
       "articles, please email me at quarnby@example.com");

// The caption of B_Buy once the track bar has been operated.
std::string BuyCaption(int position);

// What screen readers hear once a run has ended: the outcome of its last
// ticket (none when the run sold nothing), then what is left in the box.
std::string RunAnnouncement(std::string_view outcome, int sold, const TicketBox& box);
std::string NewBoxAnnouncement();

// The payout poster, for those who cannot see it.
std::string PayoutDescription();

// What the board and the graphs show now. The graphs read the last point's
// figure from the display that says it in the user's locale.
std::string BoardDescription(const TicketBox& box);
std::string GraphDescription(std::string_view lastFigure, const TicketBox& box);

#pragma once

#include "core/boxview.h"
#include "core/catalogue.h"
#include "core/ticketbox.h"

#include <array>
#include <string_view>

// TRANSLATORS: the remarks on a losing ticket, in the outcome line: centred
// in 268 pixels at 13 pixels a letter height. Translate them freely, in the
// same light tone and about the same length.
inline constexpr std::array<Message, 26> LoserQuips{
    N_("Better luck next time!"),
    N_("Doesn't look good!"),
    N_("On a scale from 1 to 10 ... it's not very good!"),
    N_("That one didn't win!"),
    N_("Hmmm, wanna try again?"),
    N_("You can do better!  Buy another one!"),
    N_("Must be a ticket malfunction!"),
    N_("Who picked THAT ticket?"),
    N_("I meant the OTHER ticket."),
    N_("What are the odds of that?"),
    N_("Oh, you almost won!"),
    N_("Better try another ticket."),
    N_("There must be a better way."),
    N_("Good thing this isn't real!"),
    N_("A voluntary tax contribution!"),
    N_("Didn't I pick this one before?"),
    N_("Welcome to the Hotel California."),
    N_("Visit www.example.com!"),
    N_("Visit www.example.org!"),
    N_("Nothing on that ticket!"),
    N_("Are we having fun yet?"),
    N_("There must be a winning ticket in there!"),
    N_("Lost again?  This game is fixed!"),
    N_("Sorry!"),
    N_("Oh, the next one's gotta win!"),
    N_("If at first you don't succeed..."),
};

// TRANSLATORS: a notice; RESET names the Reset button.
inline constexpr Message SoldOutNotice =
    N_("Sorry --- sold out!  Press RESET to open up a new can of worms ... I mean box of tickets.");

// Which statistic texts a run reports. A view that shows its labels only
// while a notice is open and once the run has ended, as the page plays a run
// back, needs only the texts standing then: formatting the others for every
// ticket would be wasted. The outcome line is reported for every ticket
// either way.
enum class StatisticTexts { EveryTicket, AtNoticesAndEnd };

// Buys count tickets (1 to 100) one after another, reporting each through
// view; a run stops selling when the box is empty and then says it is sold
// out. The separator is the locale's decimal separator, as UTF-8; an empty
// one, or one longer than MaxSeparatorBytes, gives a full stop.
void BuyTickets(TicketBox& box, BoxView& view, int count, std::string_view separator = ".",
                StatisticTexts texts = StatisticTexts::EveryTicket);

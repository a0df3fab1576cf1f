#pragma once

#include "core/boxview.h"
#include "core/ticketbox.h"

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 26> LoserQuips{
    "Better luck next time!",
    "Doesn't look good!",
    "On a scale from 1 to 10 ... it's not very good!",
    "That one didn't win!",
    "Hmmm, wanna try again?",
    "You can do better!  Buy another one!",
    "Must be a ticket malfunction!",
    "Who picked THAT ticket?",
    "I meant the OTHER ticket.",
    "What are the odds of that?",
    "Oh, you almost won!",
    "Better try another ticket.",
    "There must be a better way.",
    "Good thing this isn't real!",
    "A voluntary tax contribution!",
    "Didn't I pick this one before?",
    "Welcome to the Hotel California.",
    "Visit www.example.com!",
    "Visit www.example.org!",
    "Nothing on that ticket!",
    "Are we having fun yet?",
    "There must be a winning ticket in there!",
    "Lost again?  This game is fixed!",
    "Sorry!",
    "Oh, the next one's gotta win!",
    "If at first you don't succeed...",
};

inline constexpr std::string_view SoldOutNotice =
    "Sorry --- sold out!  Press RESET to open up a new can of worms ... I mean box of tickets.";

// Buys count tickets (1 to 100) one after another, reporting each through
// view; a run stops selling when the box is empty and then says it is sold
// out. The separator is the locale's decimal separator, as UTF-8; an empty
// one, or one longer than MaxSeparatorBytes, gives a full stop.
void BuyTickets(TicketBox& box, BoxView& view, int count, std::string_view separator = ".");

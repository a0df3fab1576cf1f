/*
 * Checks the table of labels against the displays, and the sentences built for the buy button, the
 * announcement and the painted areas. The box is reset and its counts are then set by hand, so no
 * ticket is really bought. The expected sentences are English, so a test that changes the language
 * has to set it back, as the setting outlives the test.
 */
#include "front/layout.h"
#include "front/texts.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(Layout, EveryDisplayHasOneLabelAndItsCaptionExists)
{
    for (int i = 0; i < DisplaySlotCount; ++i) {
        const auto slot = DisplaySlot(i);
        const LabelSpec* label = LabelOfSlot(slot);
        ASSERT_NE(label, nullptr) << DisplaySlotName(slot);
        EXPECT_TRUE(label->caption.empty()) << label->name;
        if (DisplayCaptions[i].empty())
            continue;
        const auto caption = std::ranges::find_if(Labels, [&](const LabelSpec& l) { return l.name == DisplayCaptions[i]; });
        ASSERT_NE(caption, Labels.end()) << DisplayCaptions[i];
        EXPECT_EQ(caption->top, label->top) << "a caption sits in its display's row: " << label->name;
    }
}

TEST(Texts, BuyCaptionFollowsThePosition)
{
    EXPECT_EQ(BuyCaption(1), "Buy a Ticket");
    EXPECT_EQ(BuyCaption(25), "Buy 25 tickets.");
}

TEST(Texts, RunAnnouncementEndsTheOutcomeWithAStop)
{
    TicketBox box;
    ResetBox(box);
    box.TicketsRemaining = 394;
    // 86 winners in a full box less 1 sold leaves the 85 announced.
    box.WinnersSold = 1;
    EXPECT_EQ(RunAnnouncement("You won $5", 6, box), "You won $5. 394 tickets left, 85 winning tickets left.");
    // An outcome that already ends in a mark gets no further stop.
    EXPECT_EQ(RunAnnouncement("Sorry!", 6, box), "Sorry! 394 tickets left, 85 winning tickets left.");
    // One of each left, 86 − 85 = 1, asks for both singular forms.
    box.TicketsRemaining = 1;
    box.WinnersSold = 85;
    EXPECT_EQ(RunAnnouncement("Sorry!", 0, box), "1 ticket left, 1 winning ticket left.");
}

TEST(Texts, DescriptionsOfThePaintedAreas)
{
    TicketBox box;
    ResetBox(box);
    EXPECT_EQ(BoardDescription(box), "400 of 400 tickets left, 86 of 86 winning tickets left");
    // With nothing sold the given percentage text is left out.
    EXPECT_EQ(GraphDescription("Hello", box), "No tickets sold yet");
    box.TicketsRemaining = 399;
    EXPECT_EQ(GraphDescription("21.55%", box), "Last point 21.55%, after 1 ticket sold");
    EXPECT_EQ(PayoutDescription(),
              "Prizes in a box of 400 tickets: $100: 1 ticket, $20: 2 tickets, $15: 2 tickets, $10: 6 tickets, "
              "$5: 10 tickets, $2: 15 tickets, $1: 50 tickets");
    SetLanguage("fr");
    EXPECT_TRUE(PayoutDescription().starts_with("Lots d'une bo\u00EEte de 400 billets\u00A0: 100\u00A0$\u00A0: 1 billet, "
                                                "20\u00A0$\u00A0: 2 billets,"))
        << PayoutDescription();
    // A failed EXPECT_TRUE does not end the test, so English comes back even then.
    SetLanguage("en");
}

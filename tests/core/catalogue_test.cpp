#include "core/catalogue.h"
#include "core/displays.h"
#include "core/purchase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets a language for one test and English again after it.
class InLanguage {
public:
    explicit InLanguage(std::string_view code) { EXPECT_TRUE(SetLanguage(code)) << code; }
    ~InLanguage() { SetLanguage("en"); }
};

} // namespace

TEST(Catalogue, EveryLanguageIsListedAndUnknownCodesGiveEnglish)
{
    ASSERT_EQ(LanguageCount(), 4);
    EXPECT_EQ(LanguageCode(0), "en");
    for (std::string_view code : {"fr", "es", "de"}) {
        EXPECT_TRUE(SetLanguage(code));
        EXPECT_EQ(CurrentLanguage(), code);
    }
    for (std::string_view code : {"en", "", "xx", "FR", "fr_FR"}) {
        SetLanguage("de");
        EXPECT_FALSE(SetLanguage(code)) << code;
        EXPECT_EQ(CurrentLanguage(), "en") << code;
        EXPECT_EQ(Tr("Hello"), "Hello");
    }
}

TEST(Catalogue, TextsFollowTheLanguageAndFiguresStayAsTheyAre)
{
    EXPECT_EQ(Tr("Information"), "Information");
    const InLanguage spanish("es");
    EXPECT_EQ(Tr("Information"), "Información");
    EXPECT_EQ(std::string_view(SoldOutNotice).substr(0, 9), "Lo siento");
    EXPECT_EQ(InitialDisplays()[0].text, "¡¡Vamos allá!!");
    // A text without letters has no entry and reads the same.
    EXPECT_EQ(InitialDisplays()[1].text, "400");
    EXPECT_EQ(InitialDisplays()[1].text.Index(), -1);
}

// Each catalogue's own rule: French takes the singular for 0 and 1, Spanish
// and German for 1 only; English keeps the one form its id gives for both.
TEST(Catalogue, PluralsFollowEachCataloguesRule)
{
    struct Case {
        std::string_view code;
        unsigned long count;
        std::string_view expected;
    };
    const Case cases[] = {
        {"en", 0, "%1$d tickets left"}, {"en", 1, "%1$d ticket left"}, {"en", 2, "%1$d tickets left"},
        {"fr", 0, "%1$d billet restant"}, {"fr", 1, "%1$d billet restant"}, {"fr", 2, "%1$d billets restants"},
        {"es", 0, "%1$d boletos restantes"}, {"es", 1, "%1$d boleto restante"},
        {"de", 0, "%1$d Lose übrig"}, {"de", 1, "%1$d Los übrig"}, {"de", 21, "%1$d Lose übrig"},
    };
    for (const Case& c : cases) {
        SetLanguage(c.code);
        EXPECT_EQ(TrN("%1$d ticket left", "%1$d tickets left", c.count), c.expected) << c.code << ' ' << c.count;
    }
    SetLanguage("en");
    constexpr const char* same = "There are %1$d tickets remaining, but NO more winning tickets!";
    EXPECT_EQ(TrN(same, same, 1), same);
}

TEST(Catalogue, FormatPutsArgumentsInTheirPlaces)
{
    EXPECT_EQ(Format("%2$s before %1$d, %1$d again", 7, "this"), "this before 7, 7 again");
    EXPECT_EQ(Format("100%% of %1$d", 3), "100% of 3");
    // A place with no argument is left out; a malformed one stays as it is.
    EXPECT_EQ(Format("%1$d and %2$d", 5), "5 and ");
    EXPECT_EQ(Format("%1d %x$d %1$", 5), "%1d %x$d %1$");
    EXPECT_EQ(SplitAtPlace(" 1 in %1$s").before, " 1 in ");
    EXPECT_EQ(SplitAtPlace("Gewonnen: $%1$d!").after, "!");
}

TEST(Catalogue, TheSaleTextsInATranslation)
{
    const InLanguage french("fr");
    TicketBox box;
    ResetBox(box);
    box.TicketsRemaining = 399;
    EXPECT_EQ(AfterSaleText(DisplaySlot::L_Odds, box, ","), "1/4,64");
}

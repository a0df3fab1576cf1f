/*
 * Checks how the players' figures are written out, each test running a table of values and
 * expected texts. Shares and averages take their decimal mark as an argument, while counts are
 * grouped by the language set at the time.
 */
#include "core/catalogue.h"
#include "core/playertexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PlayerNumberTexts, SharesHaveOneWholeDigitAtLeastAndTheMark)
{
    struct Case { RoundedShare share; const char* separator; std::string text; };
    // The flag separates a true zero, "0.00%", from a share too small to show, "under 0.01%". An
    // empty separator falls back to a point.
    const std::vector<Case> cases{
        {{900, true}, ".", "9.00%"},      {{25, true}, ".", "0.25%"},
        {{10000, true}, ".", "100.00%"},  {{2496, true}, ".", "24.96%"},
        {{1, true}, ".", "0.01%"},        {{0, false}, ".", "0.00%"},
        {{0, true}, ".", "under 0.01%"},  {{900, true}, ",", "9,00%"},
        {{0, true}, ",", "under 0,01%"},  {{181, true}, "\u066B", "1\u066B81%"},
        {{900, true}, "", "9.00%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareText(c.share, c.separator), c.text) << c.share.hundredths;
}

TEST(PlayerNumberTexts, CountsAreGroupedAsTheLanguageGroupsThem)
{
    struct Case { const char* language; std::int64_t count; std::string text; };
    const std::vector<Case> cases{
        {"en", 0, "0"},          {"en", 999, "999"},         {"en", 1000, "1,000"},
        {"en", 57000, "57,000"}, {"en", 1234567, "1,234,567"}, {"en", -400000, "-400,000"},
        {"fr", 1000, "1\u00A0000"}, {"fr", 400000, "400\u00A0000"}, {"de", 1000, "1.000"},
        {"es", 12345, "12.345"}, {"de", 100, "100"},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        EXPECT_EQ(CountText(c.count), c.text) << c.language << " " << c.count;
    }
    // The language outlasts the test, so English is put back for those that follow.
    SetLanguage("en");
}

TEST(PlayerNumberTexts, AveragesAreSignedAmountsWithTwoDecimals)
{
    struct Case { std::int32_t cents; const char* separator; std::string text; };
    // The sign stands after the dollar sign and must survive a whole part of zero: -10 cents is
    // "$-0.10", though -10 / 100 is plain 0.
    const std::vector<Case> cases{
        {-200, ".", "$-2.00"}, {-10, ".", "$-0.10"}, {-1000, ".", "$-10.00"}, {0, ".", "$0.00"},
        {5, ".", "$0.05"},     {-1234, ",", "$-12,34"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AverageText(c.cents, c.separator), c.text) << c.cents;
}

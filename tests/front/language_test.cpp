#include "front/language.h"

#include <gtest/gtest.h>

TEST(Language, TheEnvironmentDecidesAsGettextDoes)
{
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::string_view expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "fr_CA.UTF-8", "fr"},
        {nullptr, nullptr, nullptr, "de_DE@euro", "de"},
        {nullptr, nullptr, "es_US.UTF-8", "fr_FR.UTF-8", "es"},
        {nullptr, "de_AT.UTF-8", "es_US.UTF-8", "fr_FR.UTF-8", "de"},
        // An empty variable counts as unset.
        {"", "", "", "es_MX.UTF-8", "es"},
        // LANGUAGE comes first, entry by entry, until one has a catalogue.
        {"it:pt_BR:es", nullptr, nullptr, "fr_FR.UTF-8", "es"},
        {"de_CH", nullptr, nullptr, "fr_FR.UTF-8", "de"},
        {"it", nullptr, nullptr, "fr_FR.UTF-8", "en"},
        // English is the program's own language.
        {"en_GB:fr", nullptr, nullptr, "fr_FR.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", "en"},
        // A C or POSIX locale gives English even with LANGUAGE set.
        {"fr", "C", nullptr, "de_DE.UTF-8", "en"},
        {"fr", nullptr, "POSIX", nullptr, "en"},
        {"fr", "C.UTF-8", nullptr, nullptr, "en"},
        {"fr", nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8", "en"},
    };
    for (const Case& c : cases) {
        auto show = [](const char* v) { return v ? std::string("\"") + v + '"' : std::string("unset"); };
        EXPECT_EQ(LanguageFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << "LANGUAGE=" << show(c.language) << " LC_ALL=" << show(c.lcAll)
            << " LC_MESSAGES=" << show(c.lcMessages) << " LANG=" << show(c.lang);
    }
}

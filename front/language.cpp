/*
 * Picks the language to show from environment values the caller passes in. LanguageFromEnvironment
 * settles the locale first, then walks the candidates from left to right; LanguageOfLocale looks
 * each one up through KnownCode, the full code before the bare language.
 */
#include "front/language.h"

#include "core/catalogue.h"

namespace {

bool IsSet(const char* value)
{
    return value && *value;
}

// A code with a catalogue, "en" included; empty when there is none.
std::string_view KnownCode(std::string_view code)
{
    // The result is LanguageCode's text, not the argument, so it does not point into the caller's
    // string.
    for (int i = 0; i < LanguageCount(); ++i)
        if (LanguageCode(i) == code)
            return LanguageCode(i);
    return {};
}

// "fr_CA.UTF-8@euro": "fr_CA", then "fr".
std::string_view LanguageOfLocale(std::string_view locale)
{
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (const std::string_view found = KnownCode(locale); !found.empty())
        return found;
    return KnownCode(locale.substr(0, locale.find('_')));
}

} // namespace

std::string_view LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                         const char* lang)
{
    const char* set = IsSet(lcAll) ? lcAll : IsSet(lcMessages) ? lcMessages : IsSet(lang) ? lang : "C";
    const std::string_view locale = set;
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.") || locale.starts_with("C@"))
        return "en";
    std::string_view list = IsSet(language) ? std::string_view(language) : locale;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (const std::string_view found = LanguageOfLocale(list.substr(0, colon)); !found.empty())
            return found;
        // At the last entry colon is npos, and npos + 1 wraps to 0: without the test the same list
        // would be tried forever.
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return "en";
}

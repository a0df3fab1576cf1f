/*
 * Turns a Message's compile-time index into text of the selected language, and cuts patterns at
 * their places. SetLanguage stores the choice in current, which Tr, TrN and GroupSeparator read on
 * each call, so a text fetched before a switch stays in the old language. An empty catalogue entry
 * falls back to English.
 */
#include "core/catalogue.h"

#include <cassert>

namespace {

// 0 is English; language i > 0 is catalogue i - 1.
int current = 0;

std::string_view Form(std::string_view forms, std::size_t index)
{
    // Forms are joined by NUL bytes. For "a\0b" and index 1, the first pass ends at 1 and moves
    // start to 2, and the second returns "b". With <= an empty last form is still found; an index
    // past the last gives an empty view.
    for (std::size_t start = 0; start <= forms.size(); --index) {
        const std::size_t end = std::min(forms.find('\0', start), forms.size());
        if (index == 0)
            return forms.substr(start, end - start);
        start = end + 1;
    }
    return {};
}

// A place "%N$d" or "%N$s" at pattern[at]: its argument's number, or 0.
int PlaceAt(std::string_view pattern, std::size_t at)
{
    // The length test comes first, so a cut-off "%1$" is plain text. Only one digit fits: "%12$d"
    // is no place.
    if (at + 3 < pattern.size() && pattern[at] == '%' && pattern[at + 1] >= '1' && pattern[at + 1] <= '9'
        && pattern[at + 2] == '$' && (pattern[at + 3] == 'd' || pattern[at + 3] == 's'))
        return pattern[at + 1] - '0';
    return 0;
}

} // namespace

Message::operator std::string_view() const
{
    return Tr(*this);
}

int LanguageCount()
{
    return 1 + catalogue_data::LanguageCount;
}

std::string_view LanguageCode(int language)
{
    return language <= 0 || language >= LanguageCount() ? "en" : catalogue_data::Codes[language - 1];
}

bool SetLanguage(std::string_view code)
{
    for (int i = 1; i < LanguageCount(); ++i) {
        if (LanguageCode(i) == code) {
            current = i;
            return true;
        }
    }
    current = 0;
    return false;
}

std::string_view CurrentLanguage()
{
    return LanguageCode(current);
}

std::string_view Tr(Message message)
{
    if (current == 0 || message.Index() < 0)
        return message.English();
    const std::string_view text = catalogue_data::Texts[current - 1][message.Index()];
    return text.empty() ? message.English() : Form(text, 0);
}

std::string_view GroupSeparator()
{
    return current == 0 ? "," : catalogue_data::GroupSeparators[current - 1];
}

std::string_view TrN(Message singular, [[maybe_unused]] std::string_view plural, unsigned long count)
{
    // A text without letters has index -1 and would read before the tables.
    assert(singular.Index() >= 0 && catalogue_data::PluralIds[singular.Index()] == plural);
    if (current > 0) {
        const std::string_view forms = catalogue_data::Texts[current - 1][singular.Index()];
        const unsigned long form = catalogue_data::PluralRules[current - 1](count);
        // An untranslated entry or a form number out of range takes the English rule below.
        if (!forms.empty() && form < unsigned(catalogue_data::PluralCounts[current - 1]))
            return Form(forms, form);
    }
    return count == 1 ? singular.English() : catalogue_data::PluralIds[singular.Index()];
}

PatternParts SplitAtPlace(std::string_view pattern)
{
    for (std::size_t at = 0; at < pattern.size(); ++at)
        if (PlaceAt(pattern, at) != 0)
            return {pattern.substr(0, at), pattern.substr(at + 4)};
    return {pattern, {}};
}

std::string FormatStrings(std::string_view pattern, const std::string* args, std::size_t count)
{
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (const int n = PlaceAt(pattern, at); n != 0) {
            if (std::size_t(n) <= count)
                text += args[n - 1];
            // With the loop's own step this passes the four characters of the place. A number
            // above count adds nothing.
            at += 3;
        } else if (pattern.substr(at, 2) == "%%") {
            text += '%';
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

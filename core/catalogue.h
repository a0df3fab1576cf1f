#pragma once

// The program's texts in every language it speaks, from one table compiled
// in from the catalogues in po/ (po/catalogue.py writes it at build time).
// The core, the window and the browser's module all read it; nothing is
// loaded at run time.
//
// How a front end picks the language and reads texts:
//   - Once, before it shows anything, it calls SetLanguage with a code
//     ("fr", "es", "de"); a code without a catalogue, "en" among them,
//     gives English. The window takes the code from LanguageFromEnvironment
//     (front/language.h); the page from the browser or its address, through
//     the module's stubwell_set_language.
//   - Every text it shows is read after that: Tr("English text") gives it
//     in the current language, TrN(...) picks a plural form by a count, and
//     Format puts figures into a translation's positional places
//     ("You won $%1$d"). A Message in a table (marked N_ so that xgettext
//     finds it) reads in the current language wherever it turns into text.
//   - A text without a letter in it ("400", "00.00%") is the same in every
//     language and has no entry.
// The English text is the message id. An id missing from po/stubwell.pot
// does not compile: scripts/update-po.sh brings the template and the
// catalogues up to date.

#include "core/catalogue_data.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace catalogue_detail {

consteval bool HasLetter(std::string_view text)
{
    // Plain loops: emscripten's library has no ranges algorithms yet.
    for (const char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return true;
    return false;
}

consteval int IndexOf(std::string_view english)
{
    if (!HasLetter(english))
        return -1;
    const auto& ids = catalogue_data::Ids;
    const auto found = std::lower_bound(ids.begin(), ids.end(), english);
    if (found == ids.end() || *found != english)
        throw "this text is not in po/stubwell.pot: run scripts/update-po.sh";
    return int(found - ids.begin());
}

} // namespace catalogue_detail

// An English text and its place in the table.
class Message {
public:
    consteval Message(const char* english) : english_(english), index_(catalogue_detail::IndexOf(english_)) {}

    constexpr std::string_view English() const { return english_; }
    constexpr int Index() const { return index_; }
    constexpr bool empty() const { return english_.empty(); }

    // In the current language.
    operator std::string_view() const;
    const char* data() const { return std::string_view(*this).data(); }
    std::size_t size() const { return std::string_view(*this).size(); }
    friend bool operator==(const Message& m, std::string_view text) { return std::string_view(m) == text; }

private:
    std::string_view english_;
    int index_;
};

// Marks a text in a table for xgettext.
consteval Message N_(const char* english)
{
    return Message(english);
}

// A message with plurals, for a table: its English singular and plural,
// marked NP_ so that xgettext finds both.
struct PluralMessage {
    Message singular;
    std::string_view plural;
};
consteval PluralMessage NP_(const char* singular, const char* plural)
{
    return {Message(singular), plural};
}

// "en" first, then the catalogues' languages in the order of po/LINGUAS.
int LanguageCount();
std::string_view LanguageCode(int language);

// Returns whether code names a catalogue; English is set when it does not.
bool SetLanguage(std::string_view code);
std::string_view CurrentLanguage();

std::string_view Tr(Message message);

// What the current language puts between groups of three digits of a count
// ("," in English, a no-break space in French), as UTF-8. Each catalogue
// names it in its header as X-Group-Separator.
std::string_view GroupSeparator();

// The form for count of a message with plurals: English has singular for 1
// and plural for any other count; a catalogue has as many forms as its
// Plural-Forms rule says. plural is the English plural, which xgettext reads.
std::string_view TrN(Message singular, std::string_view plural, unsigned long count);
inline std::string_view TrN(const PluralMessage& message, unsigned long count)
{
    return TrN(message.singular, message.plural, count);
}

// The most bytes a form of message takes in any language, English included.
consteval std::size_t LongestForm(Message message)
{
    std::size_t longest = message.English().size();
    if (message.Index() < 0)
        return longest;
    longest = std::max(longest, catalogue_data::PluralIds[message.Index()].size());
    for (const auto& texts : catalogue_data::Texts) {
        const std::string_view forms = texts[message.Index()];
        for (std::size_t start = 0; start <= forms.size();) {
            const std::size_t end = std::min(forms.find('\0', start), forms.size());
            longest = std::max(longest, end - start);
            start = end + 1;
        }
    }
    return longest;
}

// A pattern's text before and after its one positional place ("%1$d" or
// "%1$s"), for texts built piece by piece without the heap.
struct PatternParts {
    std::string_view before, after;
};
PatternParts SplitAtPlace(std::string_view pattern);

// Puts the arguments into a pattern's positional places: "%N$d" and "%N$s"
// take the Nth (1 to 9), "%%" is a percent sign.
std::string FormatStrings(std::string_view pattern, const std::string* args, std::size_t count);

inline std::string FormatArgument(std::integral auto number) { return std::to_string(number); }
inline std::string FormatArgument(std::string_view text) { return std::string(text); }

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args)
{
    const std::string parts[] = {FormatArgument(args)...};
    return FormatStrings(pattern, parts, sizeof...(Args));
}

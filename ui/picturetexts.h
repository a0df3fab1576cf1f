#pragma once

#include "core/catalogue.h"
#include "core/displays.h"
#include "front/markup.h"

#include <string>
#include <string_view>

// The words drawn into the pictures of ui/assets/. The build renders each
// picture once per language from the same SVG, with these texts translated
// (tools/svgtexts.cpp), and the window and the page show the one of their
// language. Each text keeps to its room: the box, in the picture's pixels,
// that its ink and halo may cover at the font size the SVG gives, clear of
// its neighbours. A translation too long for its room takes shorter words.
//
// An amount is written by the one message for amounts (AmountMessage), so
// that its sign sits where the language puts it; the SVG names its text
// element by id, as the same amount may stand in two places, and the text
// keeps the element's anchor: the prizes their left edge, the amounts paid
// and the total their right edge.
struct PictureText {
    Message english;
    std::string_view picture; // the SVG's name in ui/assets/, without ".svg"
    int left, top, right, bottom; // the room, edges included
    std::string_view element = {}; // an amount's text element, by id
    int dollars = 0; // an amount's figure
};

inline constexpr PictureText PictureTexts[] = {
    // TRANSLATORS: also the heading of the prize poster, centred on its red
    // banner in bold 11-pixel Liberation Sans: about 165 pixels, as wide as
    // "Probability/Payout Schedule" plus some 8 letters.
    {N_("Probability/Payout Schedule"), "payout", 12, 67, 177, 86},
    // TRANSLATORS: the poster's first column heading, above the prizes, in
    // bold 12-pixel Liberation Sans: at most about 48 pixels, some 7 letters.
    {N_("Prize"), "payout", 8, 97, 56, 114},
    // TRANSLATORS: the poster's column heading above how many tickets win
    // each prize, in bold 12-pixel Liberation Sans: at most about 55 pixels,
    // as wide as "# Tickets" and a letter more. Keep the "#".
    {N_("# Tickets"), "payout", 59, 97, 114, 114},
    // TRANSLATORS: the poster's column heading above the amounts each prize
    // pays in all, in bold 12-pixel Liberation Sans: at most about 63 pixels,
    // as wide as "Total Paid" and half a letter more.
    {N_("Total Paid"), "payout", 117, 97, 181, 114},
    // TRANSLATORS: the poster's lowest prize, a dollar or a free ticket, in
    // bold 12-pixel Liberation Sans beside its count: at most about 80
    // pixels. Write "$1" as the message "$%1$d" writes amounts in your
    // language, no-break space included ("1 $").
    {N_("$1/Free"), "payout", 7, 209, 88, 225},
    // Each row's room runs from 12 pixels above its baseline to 2 below;
    // the total's, under its rule, a pixel more each way.
    {AmountMessage, "payout", 7, 119, 56, 133, "prize-100", 100},
    {AmountMessage, "payout", 7, 134, 56, 148, "prize-20", 20},
    {AmountMessage, "payout", 7, 149, 56, 163, "prize-15", 15},
    {AmountMessage, "payout", 7, 164, 56, 178, "prize-10", 10},
    {AmountMessage, "payout", 7, 179, 56, 193, "prize-5", 5},
    {AmountMessage, "payout", 7, 194, 56, 208, "prize-2", 2},
    {AmountMessage, "payout", 117, 119, 181, 133, "paid-100", 100},
    {AmountMessage, "payout", 117, 134, 181, 148, "paid-20", 40},
    {AmountMessage, "payout", 117, 149, 181, 163, "paid-15", 30},
    {AmountMessage, "payout", 117, 164, 181, 178, "paid-10", 60},
    {AmountMessage, "payout", 117, 179, 181, 193, "paid-5", 50},
    {AmountMessage, "payout", 117, 194, 181, 208, "paid-2", 30},
    {AmountMessage, "payout", 117, 209, 181, 223, "paid-1", 50},
    {AmountMessage, "payout", 117, 229, 181, 245, "paid-total", 360},
    // TRANSLATORS: the strapline under "Quarnby" in the logo, centred in
    // 15-pixel Liberation Sans: at most about 200 pixels, some 8 letters
    // more than "Pull-tab demonstrations".
    {N_("Pull-tab demonstrations"), "logo", 114, 74, 318, 99},
};

// What a text reads in English, and in the current language.
inline std::string EnglishOf(const PictureText& text)
{
    return text.element.empty() ? std::string(text.english.English()) : Format(text.english.English(), text.dollars);
}

inline std::string Translated(const PictureText& text)
{
    return text.element.empty() ? std::string(Tr(text.english)) : AmountText(text.dollars);
}

namespace picture_texts_detail {

// Puts put in place of the English content of every text element that
// shows text (words) or of the one with text's id (amounts); false when
// there is none.
inline bool Replace(std::string& svg, const PictureText& text, const std::string& put)
{
    const std::string find = ">" + EscapedMarkup(EnglishOf(text)) + "<";
    const std::string with = ">" + EscapedMarkup(put) + "<";
    if (!text.element.empty()) {
        const std::size_t id = svg.find("id=\"" + std::string(text.element) + "\"");
        const std::size_t at = id == std::string::npos ? id : svg.find('>', id);
        if (at == std::string::npos || svg.compare(at, find.size(), find) != 0)
            return false;
        svg.replace(at, find.size(), with);
        return true;
    }
    std::size_t at = svg.find(find);
    if (at == std::string::npos)
        return false;
    for (; at != std::string::npos; at = svg.find(find, at + with.size()))
        svg.replace(at, find.size(), with);
    return true;
}

} // namespace picture_texts_detail

// The SVG of a picture (its name in ui/assets/) with its texts in the current
// language, or nothing for the text omitted (so that a test can see where
// that text's ink lies). Returns "" when a text of the picture, or the one
// to omit, is not in the SVG.
inline std::string TranslatedSvg(std::string svg, std::string_view picture, const PictureText* omitted = nullptr)
{
    bool omittedFound = omitted == nullptr;
    for (const PictureText& text : PictureTexts) {
        if (text.picture != picture)
            continue;
        const bool omit = &text == omitted;
        omittedFound = omittedFound || omit;
        if (!picture_texts_detail::Replace(svg, text, omit ? std::string() : Translated(text)))
            return {};
    }
    return omittedFound ? svg : std::string();
}

#pragma once

#include "core/catalogue.h"
#include "front/markup.h"

#include <string>
#include <string_view>

// The words drawn into the pictures of ui/assets/. The build renders each
// picture once per language from the same SVG, with these texts translated
// (tools/svgtexts.cpp), and the window and the page show the one of their
// language. Each text keeps to its room: the box, in the picture's pixels,
// that its ink and halo may cover at the font size the SVG gives, clear of
// its neighbours. A translation too long for its room takes shorter words.
struct PictureText {
    Message english;
    std::string_view picture; // the SVG's name in ui/assets/, without ".svg"
    int left, top, right, bottom; // the room, edges included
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
    // pixels. Keep "$1" as it is: amounts are written in dollars in every
    // language.
    {N_("$1/Free"), "payout", 7, 209, 88, 225},
    // TRANSLATORS: the strapline under "Quarnby" in the logo, centred in
    // 15-pixel Liberation Sans: at most about 200 pixels, some 8 letters
    // more than "Pull-tab demonstrations".
    {N_("Pull-tab demonstrations"), "logo", 114, 74, 318, 99},
};

// The SVG of a picture (its name in ui/assets/) with its texts in the current
// language: every text element whose whole content is one of its English
// texts gets the translation, or nothing for the text named by omitted (so
// that a test can see where that text's ink lies). Returns "" when a text of
// the picture, or the one to omit, is not in the SVG.
inline std::string TranslatedSvg(std::string svg, std::string_view picture, std::string_view omitted = {})
{
    bool omittedFound = omitted.empty();
    for (const PictureText& text : PictureTexts) {
        if (text.picture != picture)
            continue;
        const bool omit = text.english.English() == omitted;
        omittedFound = omittedFound || omit;
        const std::string find = ">" + EscapedMarkup(text.english.English()) + "<";
        const std::string put = ">" + (omit ? std::string() : EscapedMarkup(Tr(text.english))) + "<";
        std::size_t at = svg.find(find);
        if (at == std::string::npos)
            return {};
        for (; at != std::string::npos; at = svg.find(find, at + put.size()))
            svg.replace(at, find.size(), put);
    }
    return omittedFound ? svg : std::string();
}

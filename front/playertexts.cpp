/*
 * Builds the player's side's texts in the current language from exact chances and, once boxes are
 * sold, from a tally of simulated players. A figure is chosen by its row number, which picks its
 * caption and its value alike, and the accessible name joins the two. Nothing is kept between
 * calls: each text comes from its arguments and the current language.
 */
#include "front/playertexts.h"

#include "core/displays.h"
#include "core/playertexts.h"

#include <algorithm>

namespace {

// The average's row comes right after the outcomes, so with outcomes 0 to 3 it is 4, one past the
// last index of OutcomeCaptions. It must be told apart before a figure is used as an index; no
// function here checks for other values.
constexpr int AverageFigure = PlayerOutcomeCount;

std::string_view FigureCaption(int figure)
{
    return figure == AverageFigure ? Tr(AverageCaption) : Tr(OutcomeCaptions[figure]);
}

} // namespace

std::string PlayerTicketsText(int tickets)
{
    return Format(TrN(PlayerTicketsCaption, unsigned(tickets)), tickets);
}

std::string FigureText(const PlayerChances& chances, int figure, std::string_view separator)
{
    return figure == AverageFigure ? AverageText(chances.averageCents, separator)
                                   : ShareText(chances.shares[figure], separator);
}

std::string SimulatedFigureText(const PlayerTally& tally, int figure, std::string_view separator)
{
    return figure == AverageFigure ? AverageText(TallyAverageCents(tally), separator)
                                   : ShareText(TallyShare(tally, PlayerOutcome(figure)), separator);
}

std::string FigureAccessibleName(const PlayerChances& chances, const PlayerTally* tally, int figure,
                                 std::string_view separator)
{
    const std::string exact = FigureText(chances, figure, separator);
    // Tested before tally is dereferenced below; a tally with no boxes reads the same as none.
    if (!tally || tally->boxes == 0)
        return Format(Tr(FigureName), FigureCaption(figure), exact);
    // The raw count picks the plural form, while the sentence shows it as CountText writes it.
    return Format(TrN(FigureNameSimulated, static_cast<unsigned long>(tally->boxes)), FigureCaption(figure), exact,
                  CountText(tally->boxes), SimulatedFigureText(*tally, figure, separator));
}

std::string SellerKeptText(const PlayerTally& tally)
{
    if (tally.boxes == 0)
        return {};
    const auto boxes = static_cast<unsigned long>(tally.boxes);
    // One amount is named when least and most agree, so that no range runs from an amount to
    // itself.
    if (tally.sellerKeptLeast == tally.sellerKeptMost)
        return Format(TrN(SellerKeptEveryBox, boxes), AmountText(tally.sellerKeptLeast), CountText(tally.boxes));
    return Format(TrN(SellerKeptRange, boxes), AmountText(tally.sellerKeptLeast), AmountText(tally.sellerKeptMost),
                  CountText(tally.boxes));
}

std::string ChartTextEquivalent(const PlayerChances& chances, std::string_view separator)
{
    std::string text = Format(Tr(ChartDescription), AmountText(chances.lowest), AmountText(chances.highest),
                              AmountText(chances.mostLikely), ShareText(chances.mostLikelyShare, separator));
    for (std::size_t i = 0; i < TextRanges.size(); ++i) {
        const RoundedShare share = chances.rangeShares[i];
        // A range that holds no result a player can have is left out.
        if (!share.nonzero)
            continue;
        // Cuts the range to results the player can have: 1 to 50 with a highest result of 30 is
        // read as 1 to 30. A range wholly outside them would come out reversed here, were it not
        // skipped above.
        const int lowest = std::max(TextRanges[i].lowest, chances.lowest);
        const int highest = std::min(TextRanges[i].highest, chances.highest);
        text += '\n';
        // Also true of a wider range cut down to one result. Zero alone is read as the break-even
        // caption instead of an amount.
        if (lowest == highest)
            text += Format(Tr(FigureName),
                           lowest == 0 ? std::string(Tr(OutcomeCaptions[int(PlayerOutcome::Even)]))
                                       : AmountText(lowest),
                           ShareText(share, separator));
        else
            text += Format(Tr(RangeShareText), AmountText(lowest), AmountText(highest), ShareText(share, separator));
    }
    return text;
}

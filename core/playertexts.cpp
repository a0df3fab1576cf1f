/*
 * Formats shares, counts and averages as text, with integer arithmetic throughout. ShareText and
 * AverageText both build on Hundredths, which places the sign, separator and two decimals.
 */
#include "core/playertexts.h"

#include "core/textbuilder.h"

namespace {

// hundredths as "0.05", "-2.00": at least one whole digit.
std::string Hundredths(std::int64_t hundredths, std::string_view separator)
{
    if (separator.empty() || separator.size() > MaxSeparatorBytes)
        separator = ".";
    // The sign is written apart because the whole part may be zero: -5 gives "-0.05".
    std::string text = hundredths < 0 ? "-" : "";
    const std::uint64_t magnitude = std::uint64_t(hundredths < 0 ? -hundredths : hundredths);
    text += std::to_string(magnitude / 100);
    text += separator;
    text += char('0' + magnitude % 100 / 10);
    text += char('0' + magnitude % 10);
    return text;
}

} // namespace

std::string ShareText(RoundedShare share, std::string_view separator)
{
    if (share.nonzero && share.hundredths == 0)
        return Format(Tr(UnderShareMessage), Hundredths(1, separator) + "%");
    return Hundredths(share.hundredths, separator) + "%";
}

std::string CountText(std::int64_t count)
{
    // Negating as unsigned keeps the lowest 64-bit value from overflowing.
    const std::string digits = std::to_string(count < 0 ? -static_cast<std::uint64_t>(count) : std::uint64_t(count));
    const std::string_view group = GroupSeparator();
    std::string text = count < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever a multiple of three digits is left: 1234567 is split before
        // the 2 and the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += group;
        text += digits[i];
    }
    return text;
}

std::string AverageText(std::int32_t cents, std::string_view separator)
{
    return Format(Tr(AverageMessage), Hundredths(cents, separator));
}

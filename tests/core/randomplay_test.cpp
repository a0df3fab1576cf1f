// Plays many random purchase runs and resets against one box and checks,
// at every sale, the box's invariants and every display against a second,
// independent computation from the four counts.
//
// The seed is fixed so that CI is repeatable; STUBWELL_RANDOMPLAY_SEED=<n>
// replays or explores another one.

#include "core/purchase.h"
#include "core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

std::uint64_t SeedFromEnvironment(std::uint64_t fallback)
{
    const char* text = std::getenv("STUBWELL_RANDOMPLAY_SEED");
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

// The box as written down independently of the core: tier by position and
// prize by tier.
constexpr std::array<int, 8> TierEnds{1, 3, 5, 11, 21, 36, 86, 400};
constexpr std::array<int, 8> PrizeOfTier{100, 20, 15, 10, 5, 2, 1, 0};

const std::array<int, BoxSize> TierAt = [] {
    std::array<int, BoxSize> tiers{};
    int tier = 0;
    for (int pos = 0; pos < BoxSize; ++pos) {
        while (pos >= TierEnds[tier])
            ++tier;
        tiers[pos] = tier;
    }
    return tiers;
}();

// |num / den| in hundredths, halves rounded up, from the quotient and
// remainder rather than the core's one-line formula.
std::int64_t Hundredths(std::int64_t num, std::int64_t den)
{
    const std::int64_t scaled = (num < 0 ? -num : num) * 100;
    std::int64_t q = scaled / den;
    if (2 * (scaled % den) >= den)
        ++q;
    return q;
}

std::string Percent(std::int64_t part, std::int64_t whole, const std::string& sep)
{
    const std::int64_t h = Hundredths(part * 100, whole);
    char digits[40];
    std::snprintf(digits, sizeof digits, "%02" PRId64, h / 100);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, "%02" PRId64 "%%", h % 100);
    return std::string(part < 0 && h != 0 ? "-" : "") + digits + sep + fraction;
}

std::string Ratio(std::int64_t num, std::int64_t den, const std::string& sep)
{
    const std::int64_t h = Hundredths(num, den);
    std::string text = std::to_string(h / 100);
    std::string fraction = std::to_string(100 + h % 100).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? text : text + sep + fraction;
}

// The statistic displays (all but Label2) after a sale, in slot order.
std::array<std::string, DisplaySlotCount> ExpectedTexts(int s, int r, int w, int p, const std::string& sep)
{
    const int left = 86 - w;
    // Nothing left to divide by: zero, with the same decimal mark.
    const std::string leftShare = Percent(r > 0 ? left : 0, r > 0 ? r : 1, sep);
    return {
        "",
        "400",
        std::to_string(s),
        std::to_string(r),
        Percent(s, 400, sep),
        Percent(r, 400, sep),
        "$" + std::to_string(s),
        "$" + std::to_string(p),
        Percent(p, s, sep),
        "$" + std::to_string(s - p),
        Percent(s - p, s, sep),
        "86",
        std::to_string(w),
        std::to_string(left),
        Percent(w, s, sep),
        leftShare,
        left > 0 ? " 1 in " + Ratio(r, left, sep) : "0",
        leftShare,
    };
}

const std::string SoldOut(SoldOutNotice);

std::string LastWinnerNotice(int remaining)
{
    return "There are " + std::to_string(remaining) + " tickets remaining, but NO more winning tickets!";
}

struct Counts {
    int sold = 0, winners = 0, paid = 0;
};

// Counts the box from its tickets alone, checking each ticket on the way.
Counts CountTickets(const TicketBox& box)
{
    Counts c;
    for (int pos = 0; pos < BoxSize; ++pos) {
        const TicketCode code = box.TicketCodes[pos];
        const int flag = box.SoldFlags[pos];
        if (code / 2 != TierAt[pos] || (flag != 0 && flag != 1) || code % 2 != flag) {
            ADD_FAILURE() << "position " << pos << " holds code " << code << " with sold flag " << flag;
            continue;
        }
        if (flag == 1) {
            ++c.sold;
            if (code <= 13) {
                ++c.winners;
                c.paid += PrizeOfTier[code / 2];
            }
        }
    }
    return c;
}

// Checks everything a purchase run reports against the box it is run on.
class CheckingView : public BoxView {
public:
    explicit CheckingView(const TicketBox& box) : box_(box) {}

    std::string separator = ".";
    int sales = 0;
    int lastWinnerNotices = 0;  // in the current box
    int soldOutNotices = 0;     // in the current run
    bool lastWinnerNoticeInSale = false;

    // After a reset, or to take up a box as it is.
    void Restart()
    {
        before_ = CountTickets(box_);
        codesBefore_ = box_.TicketCodes;
        lastWinnerNotices = before_.winners == 86 ? 1 : 0;
        ClearSale();
    }

    void StartRun()
    {
        soldOutNotices = 0;
        ClearSale();
    }

    void SetDisplay(DisplaySlot slot, std::string_view text) override
    {
        auto& shown = texts_[int(slot)];
        if (shown)
            ADD_FAILURE() << DisplaySlotName(slot) << " set twice in one sale: " << *shown << ", " << text;
        shown = text;
    }

    void ShowNotice(const std::string& text) override
    {
        if (text == SoldOut) {
            ++soldOutNotices;
            EXPECT_EQ(box_.TicketsRemaining, 0) << "sold-out notice with tickets left";
            EXPECT_FALSE(InSale()) << "sold-out notice in the middle of a sale";
            return;
        }
        ++lastWinnerNotices;
        lastWinnerNoticeInSale = true;
        EXPECT_EQ(text, LastWinnerNotice(box_.TicketsRemaining));
        EXPECT_EQ(box_.WinnersSold, 86);
        // Raised before the ticket is marked: the board still shows it unsold.
        EXPECT_EQ(CountTickets(box_).sold, TicketsSold(box_) - 1);
    }

    void PlotSale() override { ++plots_; }

    void PaintBoard() override
    {
        ++sales;
        const Counts now = CountTickets(box_);
        EXPECT_EQ(box_.TicketsRemaining, 400 - now.sold);
        EXPECT_EQ(box_.WinnersSold, now.winners);
        EXPECT_EQ(box_.PrizesPaid, now.paid);
        EXPECT_EQ(now.sold, before_.sold + 1) << "one ticket per sale";
        EXPECT_EQ(plots_, 1) << "graphs extended once per sale";

        // The one ticket that changed is the one this sale reports.
        int changed = -1, changes = 0;
        for (int pos = 0; pos < BoxSize; ++pos)
            if (box_.TicketCodes[pos] != codesBefore_[pos]) {
                changed = pos;
                ++changes;
            }
        EXPECT_EQ(changes, 1);
        if (changed >= 0) {
            const TicketCode code = box_.TicketCodes[changed];
            EXPECT_EQ(code, codesBefore_[changed] + 1);
            const auto& outcome = texts_[int(DisplaySlot::Label2)];
            if (!outcome) {
                ADD_FAILURE() << "Label2 not set";
            } else if (code <= 13) {
                EXPECT_EQ(*outcome, "You won $" + std::to_string(PrizeOfTier[code / 2]));
            } else {
                EXPECT_NE(std::find(LoserQuips.begin(), LoserQuips.end(), *outcome), LoserQuips.end()) << *outcome;
            }
        }

        const auto expected = ExpectedTexts(now.sold, 400 - now.sold, now.winners, now.paid, separator);
        for (int i = 1; i < DisplaySlotCount; ++i) {
            if (!texts_[i])
                ADD_FAILURE() << DisplaySlotName(DisplaySlot(i)) << " not set";
            else
                EXPECT_EQ(*texts_[i], expected[i]) << DisplaySlotName(DisplaySlot(i)) << " at S=" << now.sold
                                                   << " W=" << now.winners << " P=" << now.paid;
        }

        const bool lastWinnerSold = before_.winners == 85 && now.winners == 86;
        EXPECT_EQ(lastWinnerNoticeInSale, lastWinnerSold) << "last-winner notice in the sale of the 86th winner only";
        EXPECT_EQ(lastWinnerNotices, now.winners == 86 ? 1 : 0);

        before_ = now;
        codesBefore_ = box_.TicketCodes;
        ClearSale();
    }

    // Something was reported after the last sale was painted.
    bool InSale() const
    {
        return plots_ > 0 || lastWinnerNoticeInSale
            || std::any_of(texts_.begin(), texts_.end(), [](const auto& t) { return t.has_value(); });
    }

private:
    void ClearSale()
    {
        texts_.fill(std::nullopt);
        plots_ = 0;
        lastWinnerNoticeInSale = false;
    }

    const TicketBox& box_;
    Counts before_;
    std::array<TicketCode, BoxSize> codesBefore_{};
    std::array<std::optional<std::string>, DisplaySlotCount> texts_;
    int plots_ = 0;
};

} // namespace

TEST(RandomPlay, EverySaleKeepsTheBoxAndItsDisplaysConsistent)
{
    const std::uint64_t seed = SeedFromEnvironment(20240611);
    SCOPED_TRACE("replay with STUBWELL_RANDOMPLAY_SEED=" + std::to_string(seed));
    SeedRandomWith(seed);
    std::mt19937_64 choices(seed ^ 0x5eed5eed5eed5eedull);
    auto pick = [&choices](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(choices); };

    const std::array<std::string, 3> separators{".", ",", "\u066B"};
    constexpr int Operations = 100'000;

    TicketBox box;
    ResetBox(box);
    CheckingView view(box);
    view.Restart();
    EXPECT_EQ(TicketsSold(box), 0);

    int resets = 0, boxesEmptied = 0, emptyBuys = 0, lastWinners = 0;
    for (int op = 0; op < Operations && !::testing::Test::HasFailure(); ++op) {
        SCOPED_TRACE("operation " + std::to_string(op));
        // Mostly short runs so that boxes are seen at every stage; now and
        // then a reset, usually of a box in progress.
        if (pick(0, 15) == 0) {
            ResetBox(box);
            ++resets;
            view.Restart();
            const Counts c = CountTickets(box);
            EXPECT_EQ(c.sold, 0);
            EXPECT_EQ(box.TicketsRemaining, 400);
            EXPECT_EQ(box.WinnersSold, 0);
            EXPECT_EQ(box.PrizesPaid, 0);
            continue;
        }
        const int count = pick(0, 3) == 0 ? pick(1, 100) : pick(1, 12);
        const int remainingBefore = box.TicketsRemaining;
        const int winnersBefore = box.WinnersSold;
        const int salesBefore = view.sales;
        view.separator = separators[pick(0, 2)];
        view.StartRun();
        BuyTickets(box, view, count, view.separator);

        EXPECT_FALSE(view.InSale()) << "reports after the last painted sale";
        EXPECT_EQ(view.sales - salesBefore, std::min(count, remainingBefore));
        EXPECT_EQ(box.TicketsRemaining, remainingBefore - std::min(count, remainingBefore));
        EXPECT_EQ(view.soldOutNotices, box.TicketsRemaining == 0 ? 1 : 0) << "run of " << count;
        if (remainingBefore == 0)
            ++emptyBuys;
        else if (box.TicketsRemaining == 0)
            ++boxesEmptied;
        if (winnersBefore < 86 && box.WinnersSold == 86)
            ++lastWinners;
        if (box.TicketsRemaining == 0) {
            EXPECT_EQ(box.WinnersSold, 86);
            EXPECT_EQ(box.PrizesPaid, 360);
        }
    }

    if (!::testing::Test::HasFailure()) {
        // The mix of operations must reach every kind of moment.
        EXPECT_GT(resets, 1000);
        EXPECT_GT(boxesEmptied, 100);
        EXPECT_GT(emptyBuys, 100);
        EXPECT_GT(lastWinners, boxesEmptied);
    }
    std::printf("seed %" PRIu64 ": %d operations, %d sales, %d resets, %d boxes emptied, %d buys of an empty box\n",
                seed, Operations, view.sales, resets, boxesEmptied, emptyBuys);
}

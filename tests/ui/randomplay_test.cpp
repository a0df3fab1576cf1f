// Plays boxes to the end through the window with random track-bar
// operations, purchases, resets and farewells, and after every action checks
// what the window shows against its box.
//
// Each purchase is seeded from the test's own generator and replayed on a
// copy of the box through the core, so the window's box, outcome line and
// notices have an exact expectation. The seed is fixed for CI;
// STUBWELL_RANDOMPLAY_SEED=<n> replays or explores another one.

#include "core/displays.h"
#include "core/graphheights.h"
#include "core/purchase.h"
#include "core/random.h"
#include "ui/boardpainting.h"
#include "ui/mainform.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// An unset or empty variable gives the fallback. Base 0 lets the value be decimal, hex or octal,
// so "0x10" gives 16 and "010" gives 8.
std::uint64_t SeedFromEnvironment(std::uint64_t fallback)
{
    const QByteArray text = qgetenv("STUBWELL_RANDOMPLAY_SEED");
    return text.isEmpty() ? fallback : std::strtoull(text.constData(), nullptr, 0);
}

// Accepts every notice as soon as it is up, as a user would with its OK
// button, and keeps its text and what the check found while it was up.
class NoticeDismisser : public QObject {
public:
    QStringList seen;
    QStringList faults;

    // The check gets the notice's text and returns an empty string when it finds no fault. It runs
    // from the timer while the action that raised the notice is still in progress.
    explicit NoticeDismisser(std::function<QString(const QString&)> check) : check_(std::move(check))
    {
        connect(&timer_, &QTimer::timeout, this, &NoticeDismisser::Dismiss);
        timer_.start(1);
    }

private:
    void Dismiss()
    {
        // With no modal widget up, or one that is not a message box, the cast gives null and this
        // tick does nothing. A notice not yet visible is left for a later tick.
        auto* notice = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!notice || !notice->isVisible())
            return;
        // The text is recorded and the check run before the click, because the click closes the
        // notice.
        seen << notice->text();
        if (const QString fault = check_(notice->text()); !fault.isEmpty())
            faults << fault;
        // Without an Ok button the notice is rejected instead, so it cannot stay up and hold the
        // test.
        if (QAbstractButton* ok = notice->button(QMessageBox::Ok))
            ok->click();
        else
            notice->reject();
    }

    std::function<QString(const QString&)> check_;
    QTimer timer_;
};

// What a purchase run tells its view, for the replay.
class Recorder : public BoxView {
public:
    std::string outcome;
    std::vector<std::string> notices;

    // Only the last text set for Label2 is kept. The other labels can be worked out from the box
    // afterwards, but the outcome line comes from the run itself.
    void SetDisplay(DisplaySlot slot, std::string_view text) override
    {
        if (slot == DisplaySlot::Label2)
            outcome = text;
    }
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    void PlotSale() override {}
    void PaintBoard() override {}
};

// Rebuilds from the slider's public getters the option it would hand to its style, because
// QSlider's own initStyleOption is protected.
QStyleOptionSlider SliderOption(const QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    // This is the rule for a horizontal slider, and State_Horizontal is set below without a test,
    // so the helper suits horizontal sliders only.
    option.upsideDown = slider->invertedAppearance() != (option.direction == Qt::RightToLeft);
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.state |= QStyle::State_Horizontal;
    return option;
}

// The rectangle is in the slider's own coordinates, which are also what the QTest mouse calls
// take.
QRect SliderPart(const QSlider* slider, QStyle::SubControl part)
{
    const QStyleOptionSlider option = SliderOption(slider);
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, part, slider);
}

// Position 1 gives "Buy a Ticket", position 5 gives "Buy 5 tickets.". The caption before any track
// operation differs by its small t and is handled in CheckTrackBar.
QString ExpectedCaption(int position)
{
    return position == 1 ? QStringLiteral("Buy a Ticket") : QStringLiteral("Buy %1 tickets.").arg(position);
}

} // namespace

// Holds the model that the window is compared with. The Check methods return their fault as text
// instead of using QVERIFY, which would only return from the method it stands in; two of them also
// run from the timer callback behind a notice.
class RandomPlayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void boxesPlayedToTheEnd();

private:
    // Each returns an empty string when the window agrees with the model.
    QString CheckBoard() const;
    QString CheckLabels() const;
    QString CheckTrackBar(bool afterTrackOperation) const;
    QString CheckGraphs() const;

    // Points to the window that lives on the stack of boxesPlayedToTheEnd. The Check methods need
    // it set.
    TStubwell* window_ = nullptr;
    // Indexed by ticket code.
    TicketPictures bits_;
    QSlider* trackBar_ = nullptr;
    QPushButton* buy_ = nullptr;
    QPushButton* reset_ = nullptr;
    std::array<QLabel*, DisplaySlotCount> labels_{};
    // Goes true at the first track-bar operation and is not cleared by a purchase, reset or
    // farewell.
    bool trackOperated_ = false;
    // The text expected in Label2. It cannot be derived from the box, so purchases and resets
    // update it.
    QString outcome_;
};

void RandomPlayTest::initTestCase()
{
    // The offscreen platform says this of every notice it shows.
    static QtMessageHandler forward = nullptr;
    // A message handler is a plain function pointer, so the lambda may capture nothing; that is
    // why the previous handler is kept in a static.
    forward = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& where, const QString& text) {
        if (!(type == QtWarningMsg && text.contains(QLatin1String("propagateSizeHints"))))
            forward(type, where, text);
    });
    // The style decides the groove and thumb rectangles from which mouse positions are drawn, so a
    // fixed style keeps a seed's actions from depending on the platform's own.
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The window is shown again after each farewell.
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    bits_ = MakeBits();
}

QString RandomPlayTest::CheckBoard() const
{
    QImage shot(320, 320, QImage::Format_RGB32);
    // The window should paint over this colour, so a cell it leaves unpainted shows up as a
    // mismatch.
    shot.fill(Qt::magenta);
    window_->render(&shot, QPoint(), QRegion(0, 0, 320, 320));
    const TicketBox& box = window_->Box();
    for (int p = 0; p < BoxSize; ++p) {
        // Tickets run down the columns, 20 to a column: ticket 45 is at column 2, row 5, so x = 32
        // and y = 80.
        const int x = 16 * (p / 20), y = 16 * (p % 20);
        const QImage& cell = bits_[box.TicketCodes[p]];
        // Compares 16 pixels of 4 bytes per row. The unused fourth byte of each pixel counts too,
        // so the pictures must share the layout of the RGB32 shot.
        for (int row = 0; row < 16; ++row)
            if (std::memcmp(shot.constScanLine(y + row) + 4 * x, cell.constScanLine(row), 16 * 4) != 0)
                return QStringLiteral("board cell %1 does not show code %2").arg(p).arg(box.TicketCodes[p]);
    }
    return {};
}

QString RandomPlayTest::CheckLabels() const
{
    const TicketBox& box = window_->Box();
    // Slots that InitialDisplays does not list stay empty here and are expected to show nothing in
    // a new box.
    std::array<QString, DisplaySlotCount> newBox;
    for (const DisplayText& d : InitialDisplays())
        newBox[int(d.slot)] = QString::fromUtf8(d.text.data(), qsizetype(d.text.size()));
    for (int i = 0; i < DisplaySlotCount; ++i) {
        const auto slot = DisplaySlot(i);
        QString expected;
        if (slot == DisplaySlot::Label2)
            expected = outcome_;
        else if (TicketsSold(box) == 0)
            expected = newBox[i];
        else
            expected = QString::fromStdString(AfterSaleText(slot, box, "."));
        if (labels_[i]->text() != expected)
            return QStringLiteral("%1 shows \"%2\", expected \"%3\"")
                .arg(labels_[i]->objectName(), labels_[i]->text(), expected);
    }
    return {};
}

QString RandomPlayTest::CheckTrackBar(bool afterTrackOperation) const
{
    const int position = trackBar_->value();
    // An empty box still allows position 1.
    const int limit = std::max(1, window_->Box().TicketsRemaining);
    // The limit is tested only after a track operation. A purchase may leave the position above
    // what remains: buying 10 of 12 with the bar at 10 leaves 2, and that is accepted until the
    // bar is next operated.
    if (afterTrackOperation && position > limit)
        return QStringLiteral("track bar at %1 with %2 tickets left").arg(position).arg(limit);
    const QString caption = trackOperated_ ? ExpectedCaption(position) : QStringLiteral("Buy a ticket");
    if (buy_->text() != caption)
        return QStringLiteral("caption \"%1\" at position %2, expected \"%3\"").arg(buy_->text()).arg(position).arg(caption);
    return {};
}

QString RandomPlayTest::CheckGraphs() const
{
    const TicketBox& box = window_->Box();
    const int sold = TicketsSold(box);
    // With nothing sold, both graphs must stand at the starting point of a newly created graph.
    QPoint winners = CreateGraph(GraphKind::Winners).current;
    QPoint profit = CreateGraph(GraphKind::Profit).current;
    if (sold > 0) {
        const GraphHeights h = HeightsAfterSale(sold, box.WinnersSold, box.PrizesPaid);
        // x is the number of tickets sold and y counts down from the top, so a height of 30 after
        // 12 sales is the point (12, 50).
        winners = {sold, 80 - h.winners};
        profit = {sold, 80 - h.profit};
    }
    auto text = [](QPoint p) { return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()); };
    if (window_->WinnersGraph()->current != winners)
        return "winners graph at " + text(window_->WinnersGraph()->current) + ", expected " + text(winners);
    if (window_->ProfitGraph()->current != profit)
        return "profit graph at " + text(window_->ProfitGraph()->current) + ", expected " + text(profit);
    return {};
}

// Each turn of the loop picks one action, works out the box, outcome and notices it should give,
// performs it on the window and compares. A failed QVERIFY ends the test with the seed and action
// number in its message.
void RandomPlayTest::boxesPlayedToTheEnd()
{
    const std::uint64_t seed = SeedFromEnvironment(20240611);
    std::mt19937_64 choices(seed);
    // Both bounds are included. The standard leaves the distribution's algorithm open, so a seed
    // replays the same actions only with the same standard library.
    auto pick = [&choices](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(choices); };

    TStubwell window;
    window_ = &window;
    trackBar_ = window.findChild<QSlider*>(QStringLiteral("TrackBar1"));
    buy_ = window.findChild<QPushButton*>(QStringLiteral("B_Buy"));
    reset_ = window.findChild<QPushButton*>(QStringLiteral("B_Reset"));
    QVERIFY(trackBar_ && buy_ && reset_);
    for (int i = 0; i < DisplaySlotCount; ++i) {
        labels_[i] = window.findChild<QLabel*>(QString::fromLatin1(DisplaySlotName(DisplaySlot(i))));
        QVERIFY(labels_[i]);
    }
    outcome_ = QStringLiteral("Ok, let's go!!");
    trackOperated_ = false;

    auto showWindow = [&window] {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    };
    QVERIFY(showWindow());
    // Behind a sold-out or farewell notice the window shows the box as it is
    // at the end of the run.
    const QString soldOut = QString::fromUtf8(SoldOutNotice.data(), SoldOutNotice.size());
    // Runs inside the click or key press that raised the notice, so outcome_ must already hold the
    // new expectation by then. Other notices are recorded but not checked against the window.
    NoticeDismisser dismisser([&](const QString& text) -> QString {
        if (text != soldOut && text != TStubwell::FarewellText())
            return {};
        for (const QString& fault : {CheckBoard(), CheckLabels()})
            if (!fault.isEmpty())
                return "behind the notice \"" + text + "\": " + fault;
        return {};
    });

    constexpr int BoxesToPlay = 30;
    constexpr int ActionLimit = 20000;
    int boxesPlayed = 0, actions = 0, buys = 0, resets = 0, farewells = 0, trackOperations = 0;
    QString action;
    auto context = [&] { return QStringLiteral("seed %1 (STUBWELL_RANDOMPLAY_SEED), action %2 (%3): ").arg(seed).arg(actions).arg(action); };

    while (boxesPlayed < BoxesToPlay) {
        QVERIFY2(++actions <= ActionLimit, qPrintable(context() + "too few boxes reach their end"));
        dismisser.seen.clear();
        dismisser.faults.clear();
        // A copy, since the window's own box changes during the action.
        const TicketBox before = window.Box();
        std::vector<std::string> expectedNotices;
        TicketBox expectedBox = before;
        bool trackOperation = false;

        // An empty box is soon replaced, as a player would.
        const int resetWeight = before.TicketsRemaining == 0 ? 40 : 2;
        // Rolls below 44 operate the track bar, 44 to 97 buy, 98 and 99 say farewell, and 100
        // upwards reset. A weight of 2 makes a reset 2 chances in 102, a weight of 40 makes it 40
        // in 140.
        const int roll = pick(0, 99 + resetWeight);
        // Read afresh for each action, because the thumb moves with the position.
        const QRect groove = SliderPart(trackBar_, QStyle::SC_SliderGroove);
        const QRect handle = SliderPart(trackBar_, QStyle::SC_SliderHandle);

        if (roll < 20) {
            static const std::array<std::pair<Qt::Key, const char*>, 6> keys{{
                {Qt::Key_Left, "Left"}, {Qt::Key_Right, "Right"}, {Qt::Key_PageUp, "PageUp"},
                {Qt::Key_PageDown, "PageDown"}, {Qt::Key_Home, "Home"}, {Qt::Key_End, "End"}}};
            const auto& key = keys[pick(0, int(keys.size()) - 1)];
            action = QStringLiteral("key %1").arg(key.second);
            QTest::keyClick(trackBar_, key.first);
            trackOperation = true;
        } else if (roll < 30) {
            const QPoint at(pick(groove.left(), groove.right()), handle.center().y());
            action = QStringLiteral("click on the track at x = %1").arg(at.x());
            QTest::mouseClick(trackBar_, Qt::LeftButton, {}, at);
            trackOperation = true;
        } else if (roll < 34) {
            action = QStringLiteral("click on the thumb");
            QTest::mouseClick(trackBar_, Qt::LeftButton, {}, handle.center());
            trackOperation = true;
        } else if (roll < 44) {
            const QPoint from = handle.center();
            // The target may lie up to 10 pixels beyond either end of the groove, so drags past
            // the ends are played too.
            const QPoint to(pick(groove.left() - 10, groove.right() + 10), from.y() + pick(-8, 8));
            action = QStringLiteral("drag the thumb to x = %1").arg(to.x());
            QTest::mousePress(trackBar_, Qt::LeftButton, {}, from);
            QTest::mouseMove(trackBar_, (from + to) / 2);
            QTest::mouseMove(trackBar_, to);
            QTest::mouseRelease(trackBar_, Qt::LeftButton, {}, to);
            trackOperation = true;
        } else if (roll < 98) {
            const int count = trackBar_->value();
            action = QStringLiteral("buy %1 with %2 left").arg(count).arg(before.TicketsRemaining);
            // Drawn from the same generator as the actions, so the one seed fixes the purchases as
            // well.
            const std::uint64_t runSeed = choices();
            Recorder replay;
            SeedRandomWith(runSeed);
            BuyTickets(expectedBox, replay, count, ".");
            expectedNotices = replay.notices;
            // Set before the click, because the sold-out notice is checked during it. A purchase
            // from an empty box is expected to leave the outcome line as it was.
            if (before.TicketsRemaining > 0)
                outcome_ = QString::fromStdString(replay.outcome);
            // The replay has used up random numbers, so the generator is seeded again; otherwise
            // the window's run would draw different ones.
            SeedRandomWith(runSeed);
            QTest::mouseClick(buy_, Qt::LeftButton);
            ++buys;
            // Counts only the purchase that empties the box, so further purchases from the empty
            // box do not count it again.
            if (before.TicketsRemaining > 0 && expectedBox.TicketsRemaining == 0)
                ++boxesPlayed;
        } else if (roll < 100) {
            action = QStringLiteral("Bye! by the B key");
            if (QApplication::activeWindow() != &window)
                QVERIFY2(showWindow(), qPrintable(context() + "window not active"));
            // With no focused widget, the key goes to the window itself.
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
            QTest::keyClick(target, Qt::Key_B);
            QVERIFY2(!window.isVisible(), qPrintable(context() + "window still open after its farewell"));
            // expectedBox stays a copy of the box before, so the window must come back from its
            // farewell with the same box.
            expectedNotices = {TStubwell::FarewellText().toStdString()};
            QVERIFY2(dismisser.seen.size() == 1 && dismisser.seen[0] == TStubwell::FarewellText(),
                     qPrintable(context() + "farewell notice not seen: " + dismisser.seen.join(" | ")));
            QVERIFY2(showWindow(), qPrintable(context() + "window not shown again"));
            ++farewells;
        } else {
            const bool byKey = pick(0, 1) == 1;
            action = QStringLiteral("reset by %1 with %2 left").arg(byKey ? "the R key" : "the button").arg(before.TicketsRemaining);
            if (byKey) {
                if (QApplication::activeWindow() != &window)
                    QVERIFY2(showWindow(), qPrintable(context() + "window not active"));
                QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
                QTest::keyClick(target, Qt::Key_R);
            } else {
                QTest::mouseClick(reset_, Qt::LeftButton);
            }
            // No seeding is needed as for a purchase, provided that ResetBox draws no random
            // numbers. No notice is expected either.
            ResetBox(expectedBox);
            outcome_ = QStringLiteral("Ok, let's go!!");
            ++resets;
        }
        if (trackOperation) {
            // Even a click on the thumb that moves nothing counts: at position 1 the caption must
            // then read "Buy a Ticket".
            trackOperated_ = true;
            ++trackOperations;
        }

        const TicketBox& box = window.Box();
        QVERIFY2(box.TicketCodes == expectedBox.TicketCodes && box.SoldFlags == expectedBox.SoldFlags
                     && box.TicketsRemaining == expectedBox.TicketsRemaining
                     && box.WinnersSold == expectedBox.WinnersSold && box.PrizesPaid == expectedBox.PrizesPaid,
                 qPrintable(context() + QStringLiteral("box has %1 left, %2 winners, $%3; expected %4, %5, $%6")
                                            .arg(box.TicketsRemaining).arg(box.WinnersSold).arg(box.PrizesPaid)
                                            .arg(expectedBox.TicketsRemaining).arg(expectedBox.WinnersSold)
                                            .arg(expectedBox.PrizesPaid)));
        QStringList wanted;
        for (const std::string& n : expectedNotices)
            wanted << QString::fromStdString(n);
        // Text, number and order must all match, so a notice after an action that expects none is
        // a failure too.
        QVERIFY2(dismisser.seen == wanted,
                 qPrintable(context() + "notices [" + dismisser.seen.join(" | ") + "], expected [" + wanted.join(" | ") + "]"));
        QVERIFY2(dismisser.faults.isEmpty(), qPrintable(context() + dismisser.faults.join(" | ")));
        for (const QString& fault : {CheckBoard(), CheckLabels(), CheckTrackBar(trackOperation), CheckGraphs()})
            QVERIFY2(fault.isEmpty(), qPrintable(context() + fault));
    }
    qInfo("seed %llu: %d boxes played to the end in %d actions: %d buys, %d resets, %d farewells, %d track-bar operations",
          static_cast<unsigned long long>(seed), boxesPlayed, actions, buys, resets, farewells, trackOperations);
    window_ = nullptr;
}

// Creates the QApplication and runs the private slots, initTestCase first. The moc output is
// included below because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(RandomPlayTest)
#include "randomplay_test.moc"

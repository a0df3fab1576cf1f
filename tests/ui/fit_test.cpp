// Every language's texts fit the window as the English ones do. Each text
// is measured at its widest (the longest remark, Buy's caption at its widest
// count, the odds with the most digits a box can show, the amounts with the
// most digits and the sign) with the window's own
// font metrics, where the window puts it, and checked against the English
// text of the same item: no translated text may leave its room, be covered
// or cover another item more than the English one does. The English texts
// that already touch something (Label1's last row lies under the track bar)
// stay as they are, and a translation may do the same in the same rows.
// All of it holds as well in full screen, where the layout and its fonts are
// enlarged, each text judged against the English at the same scale. The
// player's side's texts, which have rooms of their own, are each measured at
// their widest against their room, at both sizes.

#include "core/catalogue.h"
#include "core/displays.h"
#include "core/playertexts.h"
#include "core/prizeschedule.h"
#include "core/purchase.h"
#include "front/layout.h"
#include "front/playerlayout.h"
#include "front/playertexts.h"
#include "front/screenfit.h"
#include "front/texts.h"
#include "ui/glyphbutton.h"
#include "ui/mainform.h"
#include "ui/pictures.h"
#include "ui/playerside.h"
#include "ui/qttranslations.h"

#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

QString ToQ(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QRect ToQRect(const Rect& r)
{
    return {r.left, r.top, r.width, r.height};
}

// One item of the window as a language lays it out: where its widest text
// lies (text items), the box it must not leave, and the text itself.
struct Item {
    QRect text;  // empty for items that show no text (pictures, the board)
    QRect area;  // the item's own place, what other texts must not cover
    QRect room;  // what the text must stay in
    QString widest;
};

using Items = std::map<QString, Item>;

// The texts each display can show, at their widest: words where a box shows
// words, else the figures with the most digits.
std::vector<QString> DisplayTexts(std::string_view slotName, std::string_view separator)
{
    int topPrize = 0, prizeTotal = 0;
    for (const PrizeTier& tier : PrizeSchedule) {
        topPrize = std::max(topPrize, tier.prize);
        prizeTotal += tier.totalPaid;
    }
    std::vector<QString> texts;
    const auto add = [&](std::string_view text) { texts.push_back(ToQ(text)); };
    if (slotName == "Label2") {
        add(Tr("Ok, let's go!!"));
        for (const PrizeTier& tier : PrizeSchedule)
            if (tier.prize > 0)
                add(Format(Tr("You won $%1$d"), tier.prize));
        for (const Message& quip : LoserQuips)
            add(Tr(quip));
    } else if (slotName == "L_Income") {
        add(AmountText(BoxSize * TicketPrice));
    } else if (slotName == "L_Prizes") {
        add(AmountText(prizeTotal));
    } else if (slotName == "L_Profit") {
        // Every winner sold first: the lowest profit a box reaches, and the
        // widest.
        add(AmountText(WinnerTotal * TicketPrice - prizeTotal));
    } else if (slotName == "L_Odds") {
        // 317 tickets left with 3 winners among them: three whole digits and
        // two decimals, the longest ratio.
        add(Tr("Good"));
        add(Format(Tr(" 1 in %1$s"), RatioText(317, 3, separator)));
    } else if (slotName.ends_with("_Percent")) {
        add(Tr("Hello"));
        // One ticket sold with the top prize on it pays out the most and
        // loses the most; every other share is 100% at most.
        if (slotName == "L_Prizes_Percent")
            add(PercentText(topPrize * 100 * 100, 100, separator));
        else if (slotName == "L_Profit_Percent")
            add(PercentText((1 - topPrize) * 100 * 100, 100, separator));
        else
            add(PercentText(100, 1, separator));
    }
    return texts;
}

// Lays out the window in one language and measures every text in it.
Items Measure(std::string_view code, bool fullScreen)
{
    SetLanguage(code);
    const std::string_view separator = code == "en" ? "." : ",";
    TStubwell window;
    if (fullScreen) {
        window.ShowFullScreen();
        if (!QTest::qWaitForWindowExposed(&window) || window.Fit().scale <= 1)
            qFatal("no full screen");
    }
    const auto map = [&window](const Rect& r) { return window.MapAreaFromLayout(ToQRect(r)); };
    const auto scaled = [&window](int length) { return ScaledEdge(length, window.Fit().scale); };
    Items items;
    const QRect client = map({0, 0, ClientWidth, ClientHeight});

    for (const LabelSpec& spec : Labels) {
        auto* label = window.findChild<QLabel*>(ToQ(spec.name));
        Q_ASSERT(label);
        Item item{{}, label->geometry(), client, {}};
        const QFontMetrics metrics(label->font());
        if (spec.caption.empty()) {
            int widest = -1;
            for (const QString& text : DisplayTexts(spec.name, separator)) {
                const int width = metrics.horizontalAdvance(text);
                if (width > widest) {
                    widest = width;
                    item.widest = text;
                }
            }
            if (widest < 0)
                continue; // figures alone, the same in every language
            const QRect place = map({spec.left, spec.top, OutcomeWidth, spec.height});
            if (spec.name == "Label2") {
                // Centred in its fixed width, clipped at its edges.
                item.text = QRect(place.left() + (place.width() - widest) / 2, place.top(), widest, place.height());
                item.room = place;
            } else {
                item.text = QRect(place.left(), place.top(), widest, place.height());
                item.area = item.text;
            }
        } else {
            item.widest = label->text();
            item.text = label->geometry();
            item.text.setWidth(metrics.horizontalAdvance(label->text()));
            // A graph's caption runs above its graph.
            if (spec.name == "Label13")
                item.room = map(WinnersGraphArea).adjusted(0, -1000, 0, 0);
            else if (spec.name == "Label14")
                item.room = map(ProfitGraphArea).adjusted(0, -1000, 0, 0);
        }
        items[ToQ(spec.name)] = item;
    }

    // A button's glyph and caption are centred together inside its frame.
    auto* trackBar = window.findChild<QSlider*>(ToQ(TrackBarControl.name));
    Q_ASSERT(trackBar);
    for (const auto& [spec, glyph] : {std::pair(BuyControl, Glyph::Buy), std::pair(ResetControl, Glyph::Reset),
                                      std::pair(CloseControl, Glyph::Close)}) {
        auto* button = window.findChild<GlyphButton*>(ToQ(spec.name));
        Q_ASSERT(button);
        const QFontMetrics metrics(button->font());
        QString widest;
        int widestWidth = -1;
        for (int position = TrackBarMinimum; position <= (spec.name == "B_Buy" ? TrackBarMaximum : TrackBarMinimum);
             ++position) {
            trackBar->setValue(position);
            const QString caption = QString(button->text()).remove(QLatin1Char('&'));
            if (const int width = metrics.horizontalAdvance(caption); width > widestWidth) {
                widestWidth = width;
                widest = caption;
            }
        }
        const int glyphWidth = scaled(GlyphPicture(glyph).width());
        const int content = glyphWidth + scaled(4) + widestWidth;
        const QRect area = button->geometry();
        const int left = area.left() + (area.width() - content) / 2 + glyphWidth + scaled(4);
        items[ToQ(spec.name) + QStringLiteral(" caption")] =
            Item{QRect(left, area.top() + 3, widestWidth, area.height() - 6), {}, area.adjusted(3, 3, -3, -3), widest};
        items[ToQ(spec.name)] = Item{{}, area, {}, {}};
    }
    items[QStringLiteral("TrackBar1")] = Item{{}, trackBar->geometry(), {}, {}};
    for (const PictureSpec& spec : {PayoutImage, LogoImage}) {
        auto* image = window.findChild<QLabel*>(ToQ(spec.name));
        Q_ASSERT(image);
        items[ToQ(spec.name)] = Item{{}, image->geometry(), {}, {}};
    }
    items[QStringLiteral("board")] = Item{{}, map(BoardArea), {}, {}};
    items[QStringLiteral("winners graph")] = Item{{}, map(WinnersGraphArea), {}, {}};
    items[QStringLiteral("profit graph")] = Item{{}, map(ProfitGraphArea), {}, {}};
    SetLanguage("en");
    return items;
}

// How far a text reaches out of its room, on any side.
int Overflow(const QRect& text, const QRect& room)
{
    return std::max({0, room.left() - text.left(), text.right() - room.right(), room.top() - text.top(),
                     text.bottom() - room.bottom()});
}

// What is wrong with a translated text that meets another item, judged by
// what the English text does there; empty when nothing is. Enlarged, a text
// may cover as much as the English covers at the window's own size, times
// the scale: hinting at a large size may widen a translation by a pixel or
// two more than the English.
QString Collision(const QRect& translated, const QRect& translatedOther, const QRect& english,
                  const QRect& englishOther, int englishOwnSizeCover = 0, double scale = 1)
{
    const QRect now = translated & translatedOther;
    if (now.isEmpty())
        return {};
    const QRect before = english & englishOther;
    if (before.isEmpty())
        return QStringLiteral("meets it where the English does not");
    if (now.top() < before.top() || now.bottom() > before.bottom())
        return QStringLiteral("meets it in rows %1 to %2, the English in %3 to %4")
            .arg(now.top()).arg(now.bottom()).arg(before.top()).arg(before.bottom());
    // Rows the English loses along its whole length may be lost by any
    // translation along its own; elsewhere no more of it may be covered.
    const bool englishRowsLost = before.width() == english.width();
    const int allowed = std::max(before.width(), int(englishOwnSizeCover * scale));
    if (!englishRowsLost && now.width() > allowed)
        return QStringLiteral("meets it over %1 px, the English over %2").arg(now.width()).arg(before.width());
    return {};
}

// The texts each of the player's side's labels can show, by its name.
std::map<QString, std::vector<QString>> PlayerSideTexts(std::string_view separator)
{
    std::map<QString, std::vector<QString>> texts;
    const auto add = [&](const PlayerLabelSpec& spec, std::string_view text) { texts[ToQ(spec.name)].push_back(ToQ(text)); };
    for (int tickets = 1; tickets <= MaxPlayerTickets; ++tickets) {
        add(TicketsCaptionLabel, PlayerTicketsText(tickets));
        for (int figure = 0; figure < FigureRowCount; ++figure)
            add(ExactFigureLabels[figure], FigureText(ChancesFor(tickets), figure, separator));
    }
    // Among simulated players a share may be anything, and the average lie
    // anywhere a player's result can.
    for (int figure = 0; figure < PlayerOutcomeCount; ++figure)
        for (const RoundedShare share : {RoundedShare{10000, true}, RoundedShare{0, true}, RoundedShare{8888, true}})
            add(SimulatedFigureLabels[figure], ShareText(share, separator));
    for (const int cents : {-MaxPlayerTickets * 100, MaxAnyPlayerGain * 100, -8888})
        add(SimulatedFigureLabels[PlayerOutcomeCount], AverageText(cents, separator));
    for (int figure = 0; figure < PlayerOutcomeCount; ++figure)
        add(FigureCaptionLabels[figure], Tr(OutcomeCaptions[figure]));
    add(FigureCaptionLabels[PlayerOutcomeCount], Tr(AverageCaption));
    add(ExactHeadingLabel, Tr(ExactHeading));
    PlayerTally tally = NewTally(1);
    for (const std::int64_t boxes : {1, 888, 1000}) {
        add(SimulatedHeadingLabel, Format(TrN(SimulatedHeading, unsigned(boxes)), CountText(boxes)));
        add(BoxesSoldLabel, Format(TrN(BoxesSoldText, unsigned(boxes)), CountText(boxes)));
        tally.boxes = boxes;
        tally.sellerKeptLeast = tally.sellerKeptMost = 40;
        add(SellerKeptLabel, SellerKeptText(tally));
    }
    add(SellerKeepsLabel, Tr(SellerKeepsText));
    add(ShareAxisLabel, Tr(ChartShareAxis));
    add(ResultAxisLabel, Tr(ChartResultAxis));
    return texts;
}

} // namespace

class FitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void texts_data();
    void texts();
    void notices_data();
    void notices();
    void playerSide_data();
    void playerSide();

private:
    // At the window's own size, and in full screen.
    std::map<bool, Items> english_;
};

void FitTest::initTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    for (const bool fullScreen : {false, true}) {
        english_[fullScreen] = Measure("en", fullScreen);
        QVERIFY(english_[fullScreen].size() > 30);
    }
}

void FitTest::texts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("fullScreen");
    for (const bool fullScreen : {false, true})
        for (int i = 1; i < LanguageCount(); ++i)
            QTest::addRow("%s%s", LanguageCode(i).data(), fullScreen ? " full screen" : "")
                << ToQ(LanguageCode(i)) << fullScreen;
}

void FitTest::texts()
{
    QFETCH(QString, code);
    QFETCH(bool, fullScreen);
    const Items translated = Measure(code.toStdString(), fullScreen);
    const Items& english_ = this->english_.at(fullScreen);
    QCOMPARE(translated.size(), english_.size());
    const double scale = english_.at(QStringLiteral("board")).area.width() / double(BoardArea.width);
    QStringList faults;
    for (const auto& [name, item] : translated) {
        if (item.text.isNull())
            continue;
        const Item& english = english_.at(name);
        qInfo("%-20s %-4s %4d px (English %4d px), room %4d to %4d, ends at %4d: %s", qPrintable(name),
              qPrintable(code), item.text.width(), english.text.width(), item.room.left(), item.room.right() + 1,
              item.text.right() + 1, qPrintable(item.widest));
        if (const int over = Overflow(item.text, item.room); over > Overflow(english.text, english.room))
            faults << QStringLiteral("%1 \"%2\" reaches %3 px out of its room").arg(name, item.widest).arg(over);
        for (const auto& [otherName, other] : translated) {
            if (otherName == name || other.area.isNull() || name.startsWith(otherName + QLatin1Char(' ')))
                continue;
            const Item& ownSize = this->english_.at(false).at(name);
            const int ownSizeCover = (ownSize.text & this->english_.at(false).at(otherName).area).width();
            const QString fault = Collision(item.text, other.area, english.text, english_.at(otherName).area,
                                            ownSizeCover, scale);
            if (!fault.isEmpty())
                faults << QStringLiteral("%1 \"%2\" %3 (%4)").arg(name, item.widest, fault, otherName);
        }
    }
    // Each statistic's caption ends where the English one ends.
    for (const std::string_view caption : DisplayCaptions) {
        if (caption.empty())
            continue;
        const QString name = ToQ(caption);
        if (translated.at(name).text.right() != english_.at(name).text.right())
            faults << QStringLiteral("%1 ends at %2, the English at %3")
                          .arg(name).arg(translated.at(name).text.right() + 1).arg(english_.at(name).text.right() + 1);
    }
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void FitTest::notices_data()
{
    texts_data();
}

// The notices, as the window shows them with Qt's translations loaded as the
// program loads them: the whole text and the button's caption are shown, the
// button says what the page's says, and the notice lies on the screen.
void FitTest::notices()
{
    QFETCH(QString, code);
    QFETCH(bool, fullScreen);
    SetLanguage(code.toStdString());
    QTranslator qtTranslations;
    QVERIFY(InstallQtTranslations(qtTranslations, CurrentLanguage()));
    const QString pageOk = ToQ(Tr("OK"));
    auto window = std::make_unique<TStubwell>();
    if (fullScreen)
        window->ShowFullScreen();
    else
        window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // In full screen the notice's text grows with the layout, for the room.
    const int textPixels = ScaledEdge(QFontInfo(QMessageBox().font()).pixelSize(), window->Fit().scale);
    const QString lastWinner = ToQ(Format(TrN("There are %1$d tickets remaining, but NO more winning tickets!",
                                              "There are %1$d tickets remaining, but NO more winning tickets!", 314),
                                          314));
    QStringList faults;
    for (const QString& text : {lastWinner, ToQ(Tr(SoldOutNotice)), TStubwell::FarewellText()}) {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            if (!label || !ok) {
                faults << QStringLiteral("no text or no button");
            } else {
                if (label->text() != text)
                    faults << QStringLiteral("shows \"%1\"").arg(label->text());
                if (QFontInfo(label->font()).pixelSize() != textPixels)
                    faults << QStringLiteral("text at %1 px, not %2 px").arg(QFontInfo(label->font()).pixelSize()).arg(textPixels);
                if (label->heightForWidth(label->width()) > label->height())
                    faults << QStringLiteral("\"%1\" needs %2 px of height, has %3")
                                  .arg(text).arg(label->heightForWidth(label->width())).arg(label->height());
                if (QString(ok->text()).remove(QLatin1Char('&')) != pageOk)
                    faults << QStringLiteral("the button says \"%1\", the page's \"%2\"").arg(ok->text(), pageOk);
                if (ok->sizeHint().width() > ok->width())
                    faults << QStringLiteral("\"%1\" in a button %2 px wide").arg(ok->text()).arg(ok->width());
                if (!box->screen()->geometry().contains(box->frameGeometry()))
                    faults << QStringLiteral("\"%1\" leaves the screen").arg(text);
            }
            box->accept();
        });
        window->ShowNotice(text.toStdString());
        QVERIFY2(seen, qPrintable(text));
    }
    window.reset();
    QCoreApplication::removeTranslator(&qtTranslations);
    SetLanguage("en");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void FitTest::playerSide_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("fullScreen");
    for (const bool fullScreen : {false, true})
        for (int i = 0; i < LanguageCount(); ++i)
            QTest::addRow("%s%s", LanguageCode(i).data(), fullScreen ? " full screen" : "")
                << ToQ(LanguageCode(i)) << fullScreen;
}

// Each text of the player's side at its widest within its room, the Sell
// button's caption within its own and each money label within its room at
// the chart's ticks.
void FitTest::playerSide()
{
    QFETCH(QString, code);
    QFETCH(bool, fullScreen);
    SetLanguage(code.toStdString());
    const std::string_view separator = code == QLatin1String("en") ? "." : ",";
    TStubwell window;
    if (fullScreen) {
        window.ShowFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    } else {
        window.show();
    }
    window.OpenPlayerSide();
    TPlayerSide* view = window.PlayerSide();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    if (fullScreen)
        QTRY_VERIFY(view->Fit().scale > 1);
    const double scale = view->Fit().scale;
    QStringList faults;
    // The widest of a label's texts against its room.
    const auto check = [&](const QString& name, const QFont& font, const std::vector<QString>& texts, int room) {
        const QFontMetrics metrics(font);
        const QString widest = *std::ranges::max_element(
            texts, {}, [&](const QString& text) { return metrics.horizontalAdvance(text); });
        const int width = metrics.horizontalAdvance(widest);
        qInfo("%-18s %-4s %4d px, room %4d: %s", qPrintable(name), qPrintable(code), width, room, qPrintable(widest));
        if (width > room)
            faults << QStringLiteral("%1 \"%2\" takes %3 px of %4").arg(name, widest).arg(width).arg(room);
    };
    for (const auto& [name, texts] : PlayerSideTexts(separator)) {
        auto* label = view->findChild<QLabel*>(name);
        QVERIFY2(label, qPrintable(name));
        check(name, label->font(), texts, label->width());
    }
    auto* sell = view->findChild<QPushButton*>(ToQ(SellBoxesControl.name));
    QVERIFY(sell);
    check(sell->objectName(), sell->font(), {sell->text()}, ScaledEdge(SellBoxesCaptionRoom, scale));
    std::vector<QString> amounts;
    for (const int amount : {-MaxPlayerTickets, MaxAnyPlayerGain, -88})
        amounts.push_back(ToQ(AmountText(amount)));
    check(QStringLiteral("money"), view->findChild<QLabel*>(QStringLiteral("Money0"))->font(), amounts,
          ScaledEdge(MoneyLabelRoom, scale));
    SetLanguage("en");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(FitTest)
#include "fit_test.moc"

/*
 * Runs a window with a player's exact chances for a chosen number of tickets and, beside them, a
 * simulated sale that unfolds over time. tickets_ and tally_ are the state the rest is written
 * from: TrackBar1Change stores a new number, drops the sale and calls ShowChances, which ends in
 * ShowSale. B_SellClick starts a fresh tally, the timer sells boxes into it, and EndSale stops the
 * timer and announces the result. Places and sizes come from the layout's tables through fit_ and
 * the scroll origin, and a changed fit has PlaceLayout set them all again.
 */
#include "ui/playerside.h"

#include "core/displays.h"
#include "core/playertexts.h"
#include "front/layout.h"
#include "front/playerchart.h"
#include "front/playerlayout.h"
#include "front/playertexts.h"
#include "ui/playeraccessibility.h"
#include "ui/openingframe.h"
#include "ui/playerchartpainting.h"
#include "ui/trackbar.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace {

constexpr QSize LayoutSize{PlayerSideWidth, PlayerSideHeight};
constexpr std::int64_t BoxesPerSale = 1000;
// How long a sale takes to show, in milliseconds, and how often it moves.
constexpr int SaleMilliseconds = 2000;
constexpr int SaleTickMilliseconds = 16;
constexpr int OwnerOffset = 40;

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QRect ToQRect(const Rect& r)
{
    return {r.left, r.top, r.width, r.height};
}

QFont FontOf(int pixelSize)
{
    // As the main window's labels: Arial's metric twin where it is installed.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    // QFontInfo gives the family the system really matched, so a name other than the one asked for
    // means that the first font is missing.
    if (QFontInfo(font).family() != font.family())
        font.setFamily(QStringLiteral("Arial"));
    return font;
}

// The view's track bar, which repaints a step where its thumb was and where
// it is, as one rectangle, which the raster engine fills far faster than two
// that overlap, at the layout's own size: the rest of it, its ticks above all, is
// painted once into a picture that stays until anything but the position
// changes, and each step puts that picture under the thumb.
class StepTrackBar : public TrackBar {
public:
    using TrackBar::TrackBar;

protected:
    // At the layout's size a change of value does not reach the base class; the union of the old
    // and new thumb is repainted instead. A null rectangle, as before the first one is known or
    // when enlarged, leaves the change to the base class.
    void sliderChange(SliderChange change) override
    {
        const QRect now = ThumbArea();
        if (change != SliderValueChange || now.isNull() || thumb_.isNull())
            TrackBar::sliderChange(change);
        else
            update(thumb_.united(now));
        // Kept after other changes too, since the next step has to repaint the place this thumb
        // leaves.
        thumb_ = now;
    }

    void resizeEvent(QResizeEvent* event) override
    {
        TrackBar::resizeEvent(event);
        // A new size moves the thumb without a slider change. With the old rectangle kept, the
        // next step would repaint the wrong place and could leave a second thumb standing.
        thumb_ = ThumbArea();
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QImage* image = PaintedImage(painter);
        // LayoutSize() is the track bar's own method, not the window's constant of nearly the same
        // look above. The painter is ended first because the base class paints the same widget
        // with its own.
        if (LayoutSize() != size() || !image) {
            painter.end();
            TrackBar::paintEvent(event);
            return;
        }
        QStyleOptionSlider option;
        initStyleOption(&option);
        // The slider's position is not in the key: a step changes nothing else here, so the
        // picture is kept. Focus, a pressed or disabled state, a new palette or another screen
        // ratio makes it again.
        const TrackKey key{size(),
                           devicePixelRatioF(),
                           image->format(),
                           palette().cacheKey(),
                           int(option.state),
                           int(option.activeSubControls),
                           option.minimum,
                           option.maximum,
                           option.tickInterval,
                           int(option.tickPosition),
                           hasFocus()};
        if (!(key == trackKey_) || track_.isNull()) {
            track_ = QImage((QSizeF(key.size) * key.ratio).toSize(), key.format);
            track_.setDevicePixelRatio(key.ratio);
            track_.fill(Qt::transparent);
            QPainter drawing(&track_);
            PaintTrack(drawing);
            trackKey_ = key;
        }
        painter.drawImage(0, 0, track_);
        PaintThumb(painter);
    }

private:
    // The thumb's rectangle, with a margin for its outline and shadow, or
    // none where the track bar is enlarged and paints itself whole.
    QRect ThumbArea() const
    {
        if (LayoutSize() != size())
            return {};
        QStyleOptionSlider option;
        initStyleOption(&option);
        const int left = option.rect.left();
        // The style is asked as if the groove began at 0, and its answer is moved back. With left
        // at 6, a thumb given at 20 lies at 26, and the margin of 2 makes the area begin at 24;
        // the part outside the widget is cut off.
        option.rect.moveLeft(0);
        const QRect thumb = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        return thumb.translated(left, 0).adjusted(-ThumbOutline, -ThumbOutline, ThumbOutline, ThumbOutline) & rect();
    }

    // Whatever the track's picture depends on.
    struct TrackKey {
        QSize size;
        qreal ratio = 1;
        QImage::Format format = QImage::Format_Invalid;
        qint64 palette = 0;
        int state = 0, active = 0, minimum = 0, maximum = 0, tickInterval = 0, tickPosition = 0;
        bool focus = false;
        bool operator==(const TrackKey&) const = default;
    };

    static constexpr int ThumbOutline = 2;
    QRect thumb_;
    TrackKey trackKey_;
    QImage track_;
};

// Read whenever figures are written, so that a change of locale shows at once.
std::string DecimalMark()
{
    return QLocale().decimalPoint().toStdString();
}

} // namespace

QString TPlayerSide::Caption()
{
    return ToQString(Format(Tr(PlayerSideTitle), "Stubwell Prize"));
}

// owner must not be null, as BuildLayout places the window by its frame. A number out of range is
// clamped, so 0 opens with 1 ticket; this comes before BuildLayout, which already asks for the
// chances of tickets_.
TPlayerSide::TPlayerSide(QWidget* owner, int tickets)
    : QWidget(owner, Qt::Window), tickets_(std::clamp(tickets, 1, MaxPlayerTickets)), scroll_(this, LayoutSize)
{
    // Ahead of the widgets, because a screen reader may ask for their interfaces as soon as they
    // exist.
    InstallPlayerSideAccessibility();
    // Closing destroys the object, so a plain pointer to the window must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildLayout();
    NameForScreenReaders();
    FormCreate();
}

void TPlayerSide::BuildLayout()
{
    setObjectName(QStringLiteral("PlayerSide"));
    setWindowTitle(Caption());
    // A little below and right of the main window's corner, its title still
    // in sight; moved in on a screen too small for it, with scroll bars.
    const QPoint position = parentWidget()->frameGeometry().topLeft() + QPoint(OwnerOffset, OwnerOffset);
    move(position);
    resize(LayoutSize);
    new OpeningPlacement(this, position, LayoutSize);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, QColor::fromRgb(PlayerSideColour));
    setPalette(windowPalette);
    setAutoFillBackground(true);

    // labels_ and PlayerLabels share their indices; PlaceLayout relies on it to find each label's
    // font and place.
    labels_.resize(PlayerLabels.size());
    for (std::size_t i = 0; i < PlayerLabels.size(); ++i) {
        const PlayerLabelSpec& spec = PlayerLabels[i];
        auto* label = new QLabel(this);
        labels_[i] = label;
        label->setObjectName(ToQString(spec.name));
        QPalette labelPalette = palette();
        labelPalette.setColor(QPalette::WindowText, QColor::fromRgb(QRgb(0xff000000 | spec.colour)));
        label->setPalette(labelPalette);
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // Finds a label by the object name given in the loop above. A name not in PlayerLabels yields
    // null, which the setText calls below would dereference, so the specs used here must stay in
    // that table.
    auto labelOf = [this](const PlayerLabelSpec& spec) { return findChild<QLabel*>(ToQString(spec.name)); };
    L_Tickets = labelOf(TicketsCaptionLabel);
    L_BoxesSold = labelOf(BoxesSoldLabel);
    L_Exact = labelOf(ExactHeadingLabel);
    L_Simulated = labelOf(SimulatedHeadingLabel);
    for (int i = 0; i < FigureRowCount; ++i) {
        captions_[i] = labelOf(FigureCaptionLabels[i]);
        exact_[i] = labelOf(ExactFigureLabels[i]);
        simulated_[i] = labelOf(SimulatedFigureLabels[i]);
    }
    L_SellerKeeps = labelOf(SellerKeepsLabel);
    L_SellerKept = labelOf(SellerKeptLabel);

    L_Exact->setText(ToQString(Tr(ExactHeading)));
    for (int i = 0; i < PlayerOutcomeCount; ++i)
        captions_[i]->setText(ToQString(Tr(OutcomeCaptions[i])));
    // The average's row follows the outcomes, so the rows must number at least one more than
    // PlayerOutcomeCount.
    captions_[PlayerOutcomeCount]->setText(ToQString(Tr(AverageCaption)));
    L_SellerKeeps->setText(ToQString(Tr(SellerKeepsText)));
    labelOf(ShareAxisLabel)->setText(ToQString(Tr(ChartShareAxis)));
    labelOf(ResultAxisLabel)->setText(ToQString(Tr(ChartResultAxis)));

    Chart1 = new PlayerChart(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));

    TrackBar1 = new StepTrackBar(this);
    TrackBar1->setObjectName(ToQString(PlayerTrackBarControl.name));
    TrackBar1->setRange(PlayerTrackBarMinimum, PlayerTrackBarMaximum);
    // After the range, since a slider clamps its value to the range it has at the time; before the
    // connect below, so that TrackBar1Change does not run while the window is half built.
    TrackBar1->setValue(tickets_);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(PlayerTrackBarPageStep);
    TrackBar1->setTickPosition(QSlider::TicksBothSides);
    TrackBar1->setTickInterval(1);
    TrackBar1->setFocusPolicy(Qt::StrongFocus);

    B_Sell = new QPushButton(ToQString(Format(TrN(SellBoxesCaption, BoxesPerSale), CountText(BoxesPerSale))), this);
    B_Sell->setObjectName(ToQString(SellBoxesControl.name));
    B_Sell->setAutoDefault(false);
    setTabOrder(TrackBar1, B_Sell);
    TrackBar1->setFocus();

    announcement_ = NewAnnouncement(this);

    connect(TrackBar1, &TrackBar::changeNotified, this, &TPlayerSide::TrackBar1Change);
    connect(B_Sell, &QPushButton::clicked, this, &TPlayerSide::B_SellClick);
    saleTimer_.setInterval(SaleTickMilliseconds);
    connect(&saleTimer_, &QTimer::timeout, this, &TPlayerSide::SaleTimerTimer);
    // FitToWindow places things only when the fit changes, so the first placing is done here, once
    // the widgets exist.
    PlaceLayout();
}

void TPlayerSide::NameForScreenReaders()
{
    TrackBar1->setAccessibleName(ToQString(Tr(PlayerTrackBarControl.accessibleName)));
    Chart1->setAccessibleName(ToQString(Tr(ChartName)));
}

// The fit's margins are in device pixels and the widgets' places are not, so they are divided by
// the ratio and rounded down: 101 at a ratio of 1.5 gives 67. The scroll origin is added as it is.
QPoint TPlayerSide::LayoutOrigin() const
{
    const qreal ratio = devicePixelRatioF();
    return scroll_.Origin() + QPoint(int(std::floor(fit_.deviceLeft / ratio)), int(std::floor(fit_.deviceTop / ratio)));
}

QRect TPlayerSide::MapAreaFromLayout(const QRect& area) const
{
    // Scaled first and moved after: the origin is already in the window's units and must not be
    // scaled again.
    const Rect scaled = ScaledRect({area.x(), area.y(), area.width(), area.height()}, fit_.scale);
    return QRect(scaled.left, scaled.top, scaled.width, scaled.height).translated(LayoutOrigin());
}

// Every label and control at its place and size times the fit's scale, and
// fonts at their sizes times the scale, in whole pixels.
void TPlayerSide::PlaceLayout()
{
    const double scale = fit_.scale;
    // The button is given no font of its own below, so it takes this one from the window.
    QFont windowFont(QStringLiteral("Liberation Sans"));
    windowFont.setPixelSize(ScaledEdge(WindowFontPixels, scale));
    setFont(windowFont);
    // Each text has its room, wide enough for every translation.
    for (std::size_t i = 0; i < PlayerLabels.size(); ++i) {
        const PlayerLabelSpec& spec = PlayerLabels[i];
        labels_[i]->setFont(FontOf(ScaledEdge(spec.pixelSize, scale)));
        labels_[i]->setGeometry(MapAreaFromLayout(QRect(spec.left, spec.top, spec.room, spec.height)));
    }
    Chart1->setGeometry(MapAreaFromLayout(ToQRect(ChartArea)));
    Chart1->SetScale(scale);
    TrackBar1->setGeometry(MapAreaFromLayout(ToQRect(PlayerTrackBarControl.area)));
    TrackBar1->SetScale(scale);
    B_Sell->setGeometry(MapAreaFromLayout(ToQRect(SellBoxesControl.area)));
    PlaceMoneyLabels();
}

// Each amount centred on its tick, in its room under the chart; left as they
// are where a step leaves the ticks where they were.
void TPlayerSide::PlaceMoneyLabels()
{
    // The fit is compared as well as the ticks, because a new scale moves the labels even where
    // the amounts stay the same.
    std::vector<ChartTick> placed = ChartTicks(ChancesFor(tickets_));
    if (placed == ticks_ && ticksFit_ == fit_)
        return;
    ticks_ = std::move(placed);
    ticksFit_ = fit_;
    const QFont font = FontOf(ScaledEdge(MoneyLabelPixels, fit_.scale));
    // Labels are added but not removed. Going from 7 ticks to 5 hides the last two, and going back
    // to 7 shows them again with new texts.
    while (moneyLabels_.size() < ticks_.size()) {
        auto* label = new MoneyLabel(this);
        label->setObjectName(QStringLiteral("Money%1").arg(moneyLabels_.size()));
        QPalette labelPalette = palette();
        labelPalette.setColor(QPalette::WindowText, QColor::fromRgb(QRgb(0xff000000 | MoneyLabelColour)));
        label->setPalette(labelPalette);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        moneyLabels_.push_back(label);
    }
    for (std::size_t i = 0; i < moneyLabels_.size(); ++i) {
        QLabel* label = moneyLabels_[i];
        // Needed for new labels too: a child made after its window is shown stays hidden until it
        // is told otherwise.
        label->setVisible(i < ticks_.size());
        if (i >= ticks_.size())
            continue;
        if (label->font() != font)
            label->setFont(font);
        label->setText(ToQString(AmountText(ticks_[i].amount)));
        // A tick's x counts from the chart's left edge. With the chart at 20, a tick at 100 and a
        // room of 60, the centre is 120 and the label runs from 90 to 150 before scaling.
        const int centre = ChartArea.left + ticks_[i].x;
        label->setGeometry(MapAreaFromLayout(QRect(centre - MoneyLabelRoom / 2, MoneyLabelTop, MoneyLabelRoom, MoneyLabelHeight)));
    }
}

// The size and the full screen state can change in separate events, so both handlers call this and
// the later one settles the fit. Outside full screen the fit is the default one, and an unchanged
// fit ends here without placing anything.
void TPlayerSide::FitToWindow()
{
    const ScreenFit fit = isFullScreen() ? FitToScreen(width(), height(), devicePixelRatioF()) : ScreenFit{};
    if (fit == fit_)
        return;
    fit_ = fit;
    PlaceLayout();
    update();
}

// fullScreen counts only while the window is hidden; one already showing keeps its state and is
// brought forward. The state is set before show, so that the window does not first appear at its
// normal size.
void TPlayerSide::Open(bool fullScreen)
{
    if (isVisible()) {
        raise();
    } else {
        if (fullScreen)
            setWindowState(windowState() | Qt::WindowFullScreen);
        show();
    }
    activateWindow();
}

int TPlayerSide::Tickets() const
{
    return tickets_;
}

void TPlayerSide::FormCreate()
{
    generator_.SeedFromClock();
    ShowChances();
}

void TPlayerSide::TrackBar1Change()
{
    const int tickets = TrackBar1->value();
    // A notification without a new number must not throw away a sale that is running or finished.
    if (tickets == tickets_)
        return;
    tickets_ = tickets;
    // Boxes sold to players who bought another number are no answer for these.
    saleTimer_.stop();
    // SaleTimerTimer reads tally_ without testing it, so the timer has to be stopped before the
    // tally goes. Both come before ShowChances, which would otherwise show the old sale beside the
    // new chances.
    tally_.reset();
    // Also writes the caption that the announcement below reads, so it must come first.
    ShowChances();
    // Qt gives a slider no value text on the bus: screen readers would say
    // the bare number. The caption is said after it, as a notification.
    Announce(L_Tickets->text());
}

// Pressed during a sale, this starts over: the new tally replaces the old one and clock and timer
// begin again. ShowSale then clears the old figures without waiting for the first tick.
void TPlayerSide::B_SellClick()
{
    tally_ = NewTally(tickets_);
    boxesToSell_ = BoxesPerSale;
    saleClock_.start();
    saleTimer_.start();
    ShowSale();
}

// Sells the boxes due by now, so that the thousand take the same time
// however often the timer comes.
void TPlayerSide::SaleTimerTimer()
{
    // After 16 ms, 16 * 1000 / 2000 = 8 boxes are due, after 500 ms 250. A late tick, say at 2600
    // ms, would make 1300 and is held to 1000.
    const std::int64_t due = std::min<std::int64_t>(boxesToSell_, saleClock_.elapsed() * boxesToSell_ / SaleMilliseconds);
    while (tally_->boxes < due)
        SellBoxToPlayers(box_, generator_, *tally_);
    // Equality is enough: the loop stops at due, which cannot pass boxesToSell_, as long as
    // SellBoxToPlayers counts one box a call.
    if (tally_->boxes == boxesToSell_)
        EndSale();
    else
        ShowSale();
}

// Reached at the last box or early by Escape, so the texts take the number from the tally and not
// from BoxesPerSale: stopped halfway, about 500 are shown and announced.
void TPlayerSide::EndSale()
{
    saleTimer_.stop();
    ShowSale();
    const std::string sold = Format(TrN(BoxesSoldText, std::uint64_t(tally_->boxes)), CountText(tally_->boxes));
    Announce(ToQString(Format(Tr(SaleEndedAnnouncement), sold, SellerKeptText(*tally_))));
}

void TPlayerSide::FormKeyPress(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        event->ignore();
        return;
    }
    // During a sale Escape only ends it and leaves the boxes sold so far on view; pressed again,
    // it closes the window.
    if (Selling())
        EndSale();
    else
        close();
}

void TPlayerSide::ShowChances()
{
    const std::string separator = DecimalMark();
    const PlayerChances& chances = ChancesFor(tickets_);
    L_Tickets->setText(ToQString(PlayerTicketsText(tickets_)));
    for (int i = 0; i < FigureRowCount; ++i)
        exact_[i]->setText(ToQString(FigureText(chances, i, separator)));
    Chart1->setAccessibleDescription(ToQString(ChartTextEquivalent(chances, separator)));
    PlaceMoneyLabels();
    // Needed even without a tally: ShowSale gives the exact figures their accessible names and
    // hands the chart the new chances.
    ShowSale();
}

void TPlayerSide::ShowSale()
{
    const std::string separator = DecimalMark();
    const PlayerChances& chances = ChancesFor(tickets_);
    const PlayerTally* tally = tally_ ? &*tally_ : nullptr;
    // Without a tally the sale's texts are blank. With one of 0 boxes, just after the button, only
    // L_BoxesSold has a text; from the first box on, the simulated figures, their heading, the
    // seller's sum and the chart's tally appear as well.
    const bool sold = tally && tally->boxes > 0;
    for (int i = 0; i < FigureRowCount; ++i) {
        simulated_[i]->setText(sold ? ToQString(SimulatedFigureText(*tally, i, separator)) : QString());
        exact_[i]->setAccessibleName(ToQString(FigureAccessibleName(chances, sold ? tally : nullptr, i, separator)));
    }
    L_Simulated->setText(sold ? ToQString(Format(TrN(SimulatedHeading, std::uint64_t(tally->boxes)), CountText(tally->boxes)))
                              : QString());
    L_BoxesSold->setText(tally ? ToQString(Format(TrN(BoxesSoldText, std::uint64_t(tally->boxes)), CountText(tally->boxes)))
                               : QString());
    L_SellerKept->setText(sold ? ToQString(SellerKeptText(*tally)) : QString());
    Chart1->Show(chances, sold ? tally : nullptr);
}

void TPlayerSide::Announce(const QString& text)
{
    SayAnnouncement(announcement_, text);
}

void TPlayerSide::keyPressEvent(QKeyEvent* event)
{
    FormKeyPress(event);
}

void TPlayerSide::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Before FitToWindow, whose placing adds the scroll origin to each position.
    scroll_.Fit();
    FitToWindow();
}

void TPlayerSide::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FitToWindow();
}

void TPlayerSide::wheelEvent(QWheelEvent* event)
{
    scroll_.Wheel(event);
}

bool TPlayerSide::focusNextPrevChild(bool next)
{
    // The base class moves the focus first, so focusWidget() below is already the new one. In a
    // window smaller than the layout it may lie out of sight and is scrolled into view.
    const bool moved = QWidget::focusNextPrevChild(next);
    if (QWidget* focused = focusWidget(); focused && focused != this)
        scroll_.EnsureVisible(focused);
    return moved;
}

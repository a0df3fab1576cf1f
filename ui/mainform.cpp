#include "ui/mainform.h"

#include "core/graphheights.h"
#include "core/purchase.h"
#include "core/random.h"
#include "front/layout.h"
#include "front/playertexts.h"
#include "front/texts.h"
#include "ui/accessibility.h"
#include "ui/glyphbutton.h"
#include "ui/openingframe.h"
#include "ui/playerside.h"
#include "ui/trackbar.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

constexpr QSize ClientSize{ClientWidth, ClientHeight};
constexpr QPoint OpeningPosition{OpeningLeft, OpeningTop};

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The letter a caption marks with & ("&Reset": R), as a key; none without.
QString AccessKey(const QString& caption)
{
    for (qsizetype i = caption.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < caption.size();
         i = caption.indexOf(QLatin1Char('&'), i + 2)) {
        if (caption[i + 1] != QLatin1Char('&'))
            return caption.mid(i + 1, 1).toUpper();
    }
    return {};
}

QRect ToQRect(const Rect& r)
{
    return {r.left, r.top, r.width, r.height};
}

std::optional<DisplaySlot> SlotNamed(std::string_view name)
{
    for (int i = 0; i < DisplaySlotCount; ++i)
        if (DisplaySlotName(DisplaySlot(i)) == name)
            return DisplaySlot(i);
    return std::nullopt;
}

QFont WindowFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(WindowFontPixels);
    return font;
}

// The fonts and palettes of the labels, each made once and shared by all the
// labels that use it.
class LabelLook {
public:
    explicit LabelLook(const QPalette& window) : window_(window) {}

    QFont Font(int pixelSize)
    {
        for (const QFont& font : fonts_)
            if (font.pixelSize() == pixelSize)
                return font;
        // Arial's metric twin, where it is installed: naming it spares the
        // font substitution search that "Arial" costs at every start. One
        // family, not a list, since a list has the fonts that stand in for
        // missing characters looked up at once rather than when needed.
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(pixelSize);
        if (QFontInfo(font).family() != font.family())
            font.setFamily(QStringLiteral("Arial"));
        fonts_.push_back(font);
        return font;
    }

    QPalette Palette(QRgb colour)
    {
        for (const QPalette& palette : palettes_)
            if (palette.color(QPalette::WindowText).rgb() == colour)
                return palette;
        QPalette palette = window_;
        palette.setColor(QPalette::WindowText, QColor::fromRgb(colour));
        palettes_.push_back(palette);
        return palette;
    }

private:
    QPalette window_;
    std::vector<QFont> fonts_;
    std::vector<QPalette> palettes_;
};

// Left-aligned labels keep their left edge and take the width of their text.
void FitToText(QLabel* label)
{
    label->resize(label->fontMetrics().horizontalAdvance(label->text()), label->height());
}

// The standard information notice, centred on the screen rather than on the
// window, its text wrapped at half the screen's width, or narrower where the
// message box would not grow so wide.
class Notice : public QMessageBox {
public:
    Notice(const QString& text, QWidget* parent)
        // TRANSLATORS: the title of both notices and of the farewell.
        : QMessageBox(QMessageBox::Information, ToQString(Tr("Information")), text, QMessageBox::Ok, parent)
    {
        setDefaultButton(QMessageBox::Ok);
        setEscapeButton(QMessageBox::Ok);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (const QScreen* s = screen()) {
            WrapAt(s->geometry().width() / 2, WidestBox(s->availableGeometry().width()));
            move(s->geometry().center() - QPoint(width() / 2, height() / 2));
        }
    }

private:
    // QMessageBox narrows itself to this whenever it lays itself out again:
    // 1000 pixels at most, less on screens up to 1480 pixels wide, the whole
    // width on screens up to 1024.
    static int WidestBox(int screenWidth)
    {
        return screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    }

    // QMessageBox itself wraps the text to fit a box of at most 500 pixels.
    void WrapAt(int wrapWidth, int widestBox)
    {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label)
            return;
        label->setWordWrap(false);
        const int oneLine = label->sizeHint().width();
        label->setWordWrap(true);
        label->setMinimumWidth(0);
        layout()->activate();
        // What the box needs beside its text: the icon, the margins.
        const int beside = layout()->totalMinimumSize().width() - label->minimumSizeHint().width();
        label->setMinimumWidth(std::min({oneLine, wrapWidth, widestBox - beside}));
        layout()->activate();
        const int boxWidth = layout()->totalMinimumSize().width();
        setFixedSize(boxWidth, layout()->totalHeightForWidth(boxWidth));
    }
};

} // namespace

QString TStubwell::Caption()
{
    return ToQString(WindowCaption);
}

QString TStubwell::FarewellText()
{
    return ToQString(::FarewellText);
}

TStubwell::TStubwell(QWidget* parent)
    : QWidget(parent), scroll_(this, ClientSize)
{
    // Before any control exists: the first focus change already makes a
    // control's accessible interface, which then stays.
    InstallWindowAccessibility();
    BuildLayout();
    NameForScreenReaders();
    FormCreate();
}

TStubwell::~TStubwell()
{
    FormDestroy();
}

void TStubwell::BuildLayout()
{
    setObjectName(QStringLiteral("Stubwell"));
    setWindowTitle(Caption());
    move(OpeningPosition);
    resize(ClientSize);
    new OpeningPlacement(this, OpeningPosition, ClientSize);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, QColor::fromRgb(WindowColour));
    setPalette(windowPalette);
    // paintEvent covers every pixel itself, so that the board and graphs are
    // not first filled with the window colour on every ticket.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(WindowFont());

    LabelLook look(palette());
    labels_.resize(Labels.size());
    captionEnds_.resize(Labels.size());
    for (std::size_t i = 0; i < Labels.size(); ++i) {
        const LabelSpec& spec = Labels[i];
        auto* label = new QLabel(ToQString(spec.caption), this);
        labels_[i] = label;
        label->setObjectName(ToQString(spec.name));
        label->setPalette(look.Palette(QRgb(0xff000000 | spec.colour)));
        label->setAutoFillBackground(true);
        if (const auto slot = SlotNamed(spec.name)) {
            displays_[int(*slot)] = label;
            if (*slot == DisplaySlot::Label2)
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        } else if (std::ranges::find(DisplayCaptions, spec.name) != DisplayCaptions.end()) {
            // A statistic's caption ends where its English caption ends,
            // next to its figures, whatever its length.
            const QFontMetrics metrics(look.Font(spec.pixelSize));
            captionEnds_[i] = spec.left + metrics.horizontalAdvance(ToQString(spec.caption.English()));
        }
    }

    payoutPicture_ = PayoutPicture();
    logoPicture_ = LogoPicture();
    for (auto [spec, image] : {std::pair(PayoutImage, &payout_), std::pair(LogoImage, &logo_)}) {
        *image = new QLabel(this);
        (*image)->setObjectName(ToQString(spec.name));
    }

    TrackBar1 = new TrackBar(this);
    TrackBar1->setObjectName(ToQString(TrackBarControl.name));
    TrackBar1->setRange(TrackBarMinimum, TrackBarMaximum);
    TrackBar1->setValue(TrackBarMinimum);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(TrackBarPageStep);
    TrackBar1->setTickPosition(QSlider::TicksBothSides);
    TrackBar1->setTickInterval(1);
    TrackBar1->setFocusPolicy(Qt::StrongFocus);

    auto button = [this](const ControlSpec& spec, Glyph glyph) {
        auto* b = new GlyphButton(GlyphPicture(glyph), ToQString(spec.caption), this);
        b->setObjectName(ToQString(spec.name));
        return b;
    };
    B_Buy = button(BuyControl, Glyph::Buy);
    B_Reset = button(ResetControl, Glyph::Reset);
    B_Close = button(CloseControl, Glyph::Close);
    setTabOrder(TrackBar1, B_Buy);
    setTabOrder(B_Buy, B_Reset);
    setTabOrder(B_Reset, B_Close);
    TrackBar1->setFocus();

    connect(TrackBar1, &TrackBar::changeNotified, this, &TStubwell::TrackBar1Change);
    connect(B_Buy, &QPushButton::clicked, this, &TStubwell::B_BuyClick);
    connect(B_Reset, &QPushButton::clicked, this, &TStubwell::B_ResetClick);
    connect(B_Close, &QPushButton::clicked, this, &TStubwell::B_CloseClick);
    // The underlined letters work without Alt too; Alt comes with the captions.
    for (GlyphButton* b : {B_Reset, B_Close}) {
        if (const QString key = AccessKey(b->text()); !key.isEmpty())
            connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, b, &QPushButton::click);
    }
    connect(new QShortcut(QKeySequence(Qt::Key_F11), this), &QShortcut::activated, this,
            &TStubwell::FullScreenKeyPress);
    connect(new QShortcut(QKeySequence(Qt::Key_P), this), &QShortcut::activated, this,
            &TStubwell::PlayerSideKeyPress);
    payout_->setCursor(Qt::PointingHandCursor);
    payout_->setToolTip(ToQString(Tr(PosterTooltip)));
    payout_->installEventFilter(this);
    // Only while the window itself is active: a notice's Esc closes the notice.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &TStubwell::EscapeKeyPress);
    PlaceLayout();
}

QPoint TStubwell::LayoutOrigin() const
{
    const qreal ratio = devicePixelRatioF();
    return scroll_.Origin() + QPoint(int(std::floor(fit_.deviceLeft / ratio)), int(std::floor(fit_.deviceTop / ratio)));
}

QPoint TStubwell::MapFromLayout(QPoint point) const
{
    return LayoutOrigin() + QPoint(ScaledEdge(point.x(), fit_.scale), ScaledEdge(point.y(), fit_.scale));
}

QRect TStubwell::MapAreaFromLayout(const QRect& area) const
{
    const Rect scaled = ScaledRect({area.x(), area.y(), area.width(), area.height()}, fit_.scale);
    return QRect(scaled.left, scaled.top, scaled.width, scaled.height).translated(LayoutOrigin());
}

// An area of the layout in whole device pixels of the window, where the
// board and graphs are drawn pixel for pixel.
QRect TStubwell::DeviceRect(const QRect& area) const
{
    const qreal ratio = devicePixelRatioF();
    const Rect scaled = ScaledRect({area.x(), area.y(), area.width(), area.height()}, fit_.scale * ratio);
    const QPoint scroll = (QPointF(scroll_.Origin()) * ratio).toPoint();
    return QRect(scaled.left, scaled.top, scaled.width, scaled.height)
        .translated(scroll + QPoint(fit_.deviceLeft, fit_.deviceTop));
}

// Every label and control at its place and size in the layout times the
// fit's scale, and fonts at their sizes times the scale, in whole pixels.
void TStubwell::PlaceLayout()
{
    const double scale = fit_.scale;
    QFont windowFont = WindowFont();
    windowFont.setPixelSize(ScaledEdge(WindowFontPixels, scale));
    setFont(windowFont);

    LabelLook look(palette());
    for (std::size_t i = 0; i < Labels.size(); ++i) {
        const LabelSpec& spec = Labels[i];
        QLabel* label = labels_[i];
        label->setFont(look.Font(ScaledEdge(spec.pixelSize, scale)));
        const QRect area = MapAreaFromLayout(QRect(spec.left, spec.top, OutcomeWidth, spec.height));
        label->setGeometry(area);
        if (label == displays_[int(DisplaySlot::Label2)])
            continue;
        FitToText(label);
        if (captionEnds_[i])
            label->move(MapFromLayout(QPoint(captionEnds_[i], spec.top)) - QPoint(label->width(), 0));
    }

    const qreal ratio = devicePixelRatioF();
    for (auto [spec, image, picture] : {std::tuple(PayoutImage, payout_, &payoutPicture_),
                                        std::tuple(LogoImage, logo_, &logoPicture_)}) {
        const QRect area(ToQRect(spec.area).topLeft(), picture->size());
        image->setGeometry(MapAreaFromLayout(area));
        image->setPixmap(scale == 1 ? QPixmap::fromImage(*picture)
                                    : FilledPixmap(*picture, DeviceRect(area).size(), ratio));
    }

    TrackBar1->setGeometry(MapAreaFromLayout(ToQRect(TrackBarControl.area)));
    TrackBar1->SetScale(scale);
    for (auto [b, spec] : {std::pair(B_Buy, &BuyControl), std::pair(B_Reset, &ResetControl),
                           std::pair(B_Close, &CloseControl)}) {
        b->setGeometry(MapAreaFromLayout(ToQRect(spec->area)));
        b->SetScale(scale);
    }
}

// In full screen the layout grows to fill the window, which fills the
// screen; at any other size it stays as it is, in the top-left corner.
void TStubwell::FitToWindow()
{
    const ScreenFit fit = isFullScreen() ? FitToScreen(width(), height(), devicePixelRatioF()) : ScreenFit{};
    escape_->setEnabled(isFullScreen());
    if (fit == fit_)
        return;
    fit_ = fit;
    PlaceLayout();
    update();
}

void TStubwell::NameForScreenReaders()
{
    for (int i = 0; i < DisplaySlotCount; ++i)
        if (!DisplayCaptions[i].empty())
            SetCaption(displays_[i], findChild<QLabel*>(ToQString(DisplayCaptions[i])));
    displays_[int(DisplaySlot::Label2)]->setAccessibleDescription(ToQString(OutcomeDescription));
    TrackBar1->setAccessibleName(ToQString(TrackBarControl.accessibleName));
    TrackBar1->setAccessibleDescription(ToQString(TrackBarControl.description));
    B_Buy->setAccessibleDescription(ToQString(BuyControl.description));
    B_Reset->setAccessibleDescription(ToQString(ResetControl.description));
    B_Close->setAccessibleDescription(ToQString(CloseControl.description));

    auto* payout = findChild<QLabel*>(ToQString(PayoutImage.name));
    payout->setAccessibleName(ToQString(PayoutImage.accessibleName));
    payout->setAccessibleDescription(QString::fromStdString(PayoutDescription() + ' ' + std::string(Tr(PosterPlayerHint))));
    findChild<QLabel*>(ToQString(LogoImage.name))->setAccessibleName(ToQString(LogoImage.accessibleName));
}

void TStubwell::DescribePaintedAreas()
{
    auto graph = [&](DisplaySlot slot) {
        // The displays already say it in the user's locale.
        return QString::fromStdString(GraphDescription(displays_[int(slot)]->text().toStdString(), box_));
    };
    const std::array<QString, PaintedAreaCount> now{
        QString::fromStdString(BoardDescription(box_)),
        graph(DisplaySlot::L_WinRem_Percent),
        graph(DisplaySlot::L_Profit_Percent),
    };
    for (int i = 0; i < PaintedAreaCount; ++i) {
        if (now[i] == descriptions_[i])
            continue;
        descriptions_[i] = now[i];
        if (!QAccessible::isActive())
            continue;
        AnnounceDescriptionChange(this, PaintedArea(i));
    }
}

// Screen readers hear how a run ended once it has, and nothing per ticket.
void TStubwell::AnnounceRun(int sold)
{
    const std::string outcome = displays_[int(DisplaySlot::Label2)]->text().toStdString();
    Announce(this, QString::fromStdString(RunAnnouncement(outcome, sold, box_)));
}

void TStubwell::AnnounceNewBox()
{
    Announce(this, QString::fromStdString(NewBoxAnnouncement()));
}

void TStubwell::FormCreate()
{
    StartNewBox();
    SeedRandom();
}

void TStubwell::FormShow()
{
    PaintBoard();
}

void TStubwell::FormActivate()
{
    PaintBoard();
}

void TStubwell::FormDestroy()
{
    winnersGraph_.reset();
    profitGraph_.reset();
}

void TStubwell::StartNewBox()
{
    CreateGraphs();
    ResetBox(box_);
    for (const DisplayText& d : InitialDisplays())
        SetDisplay(d.slot, d.text);
    ShowPendingDisplays();
}

void TStubwell::CreateGraphs()
{
    winnersGraph_ = std::make_unique<TrendGraph>(CreateGraph(GraphKind::Winners));
    profitGraph_ = std::make_unique<TrendGraph>(CreateGraph(GraphKind::Profit));
}

void TStubwell::TrackBar1Change()
{
    // An empty box leaves the position at 1, the bottom of the range.
    if (TrackBar1->value() > box_.TicketsRemaining)
        TrackBar1->setValue(box_.TicketsRemaining);
    const int position = TrackBar1->value();
    B_Buy->setText(QString::fromStdString(BuyCaption(position)));
}

void TStubwell::B_BuyClick()
{
    if (busy_)
        return;
    const QScopedValueRollback busy(busy_, true);
    const int remaining = box_.TicketsRemaining;
    // Read at every purchase, so that a change of locale shows at once.
    BuyTickets(box_, *this, TrackBar1->value(), QLocale().decimalPoint().toStdString());
    ShowPendingDisplays();
    AnnounceRun(remaining - box_.TicketsRemaining);
}

void TStubwell::B_ResetClick()
{
    if (busy_)
        return;
    winnersGraph_.reset();
    profitGraph_.reset();
    StartNewBox();
    PaintBoard();
    AnnounceNewBox();
}

void TStubwell::B_CloseClick()
{
    if (busy_)
        return;
    ShowNotice(FarewellText().toStdString());
    close();
}

void TStubwell::SetDisplay(DisplaySlot slot, std::string_view text)
{
    pendingTexts_[int(slot)] = QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void TStubwell::ShowPendingDisplays()
{
    for (int i = 0; i < DisplaySlotCount; ++i) {
        if (!pendingTexts_[i])
            continue;
        QLabel* label = displays_[i];
        label->setText(*pendingTexts_[i]);
        pendingTexts_[i].reset();
        if (DisplaySlot(i) != DisplaySlot::Label2)
            FitToText(label);
    }
    DescribePaintedAreas();
}

void TStubwell::ShowNotice(const std::string& text)
{
    ShowPendingDisplays();
    if (closed_)
        return;
    const QScopedValueRollback busy(busy_, true);
    Notice notice(QString::fromStdString(text), this);
    if (fit_.scale != 1) {
        // Large enough for the room watching a projector to read.
        QFont font = notice.font();
        font.setPixelSize(ScaledEdge(QFontInfo(font).pixelSize(), fit_.scale));
        notice.setFont(font);
    }
    notice.exec();
}

void TStubwell::PlotSale()
{
    // One pixel per ticket sold along x; the graph's zero line is y = 80.
    const int x = TicketsSold(box_);
    const GraphHeights heights = HeightsAfterSale(x, box_.WinnersSold, box_.PrizesPaid);
    LineTo(*winnersGraph_, {x, 80 - heights.winners});
    LineTo(*profitGraph_, {x, 80 - heights.profit});
}

void TStubwell::PaintBoard()
{
    const auto pictures = Pictures();
    const std::array<std::vector<Rect>, PaintedAreaCount> changes{
        board_.TakeChanged(), std::exchange(winnersGraph_->changed, {}), std::exchange(profitGraph_->changed, {})};
    // Immediately, so that every ticket of a run is seen on its own.
    if (!isVisible())
        return;
    if (fit_.scale == 1) {
        repaint(QRegion(MapAreaFromLayout(BoardRect)) + MapAreaFromLayout(WinnersGraphRect)
                + MapAreaFromLayout(ProfitGraphRect));
        return;
    }
    // Enlarged, a sale changes a small part of many more pixels: only the
    // device pixels over what changed are worked out and painted again.
    const qreal ratio = devicePixelRatioF();
    QRegion changed;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QRegion device = scaledPictures_[i].Refresh(DeviceRect(pictures[i].first), *pictures[i].second, &changes[i]);
        for (const QRect& r : device) {
            const QPoint first(int(std::floor(r.left() / ratio)), int(std::floor(r.top() / ratio)));
            const QPoint end(int(std::ceil((r.right() + 1) / ratio)), int(std::ceil((r.bottom() + 1) / ratio)));
            changed += QRect(first, end - QPoint(1, 1));
        }
    }
    // The device pixels are up to date for this paint.
    const QScopedValueRollback refreshed(scaledPicturesCurrent_, true);
    repaint(changed);
}

void TStubwell::ShowFullScreen()
{
    EnterFullScreen();
    show();
}

void TStubwell::EnterFullScreen()
{
    stateBeforeFullScreen_ = windowState();
    setWindowState(windowState() | Qt::WindowFullScreen);
}

void TStubwell::FullScreenKeyPress()
{
    if (isFullScreen())
        setWindowState(stateBeforeFullScreen_);
    else
        EnterFullScreen();
}

void TStubwell::EscapeKeyPress()
{
    if (isFullScreen())
        setWindowState(stateBeforeFullScreen_);
}

void TStubwell::OpenPlayerSide()
{
    if (!playerSide_)
        playerSide_ = new TPlayerSide(this, TrackBar1->value());
    playerSide_->Open(isFullScreen());
}

TPlayerSide* TStubwell::PlayerSide() const
{
    return playerSide_;
}

void TStubwell::PlayerSideKeyPress()
{
    OpenPlayerSide();
}

void TStubwell::Image1Click()
{
    OpenPlayerSide();
}

// A click on the poster: the left button let go over it.
bool TStubwell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == payout_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && payout_->rect().contains(mouse->position().toPoint()))
            Image1Click();
    }
    return QWidget::eventFilter(watched, event);
}

void TStubwell::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt marks the focus only after a keyboard focus change, and forgets any
    // on show; the opening focus is for the keyboard, so mark it from the start.
    setAttribute(Qt::WA_KeyboardFocusChange);
    closed_ = false;
    FormShow();
}

void TStubwell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scroll_.Fit();
    FitToWindow();
}

void TStubwell::wheelEvent(QWheelEvent* event)
{
    scroll_.Wheel(event);
}

bool TStubwell::focusNextPrevChild(bool next)
{
    const bool moved = QWidget::focusNextPrevChild(next);
    if (QWidget* focused = focusWidget(); focused && focused != this)
        scroll_.EnsureVisible(focused);
    return moved;
}

std::array<std::pair<QRect, const QImage*>, TStubwell::PaintedAreaCount> TStubwell::Pictures()
{
    return {{
        {BoardRect, &board_.Sync(box_)},
        {WinnersGraphRect, &winnersGraph_->picture},
        {ProfitGraphRect, &profitGraph_->picture},
    }};
}

void TStubwell::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const auto pictures = Pictures();
    if (fit_.scale != 1) {
        // Each picture fills whole device pixels from its scaled edges.
        const qreal ratio = devicePixelRatioF();
        QRegion covered;
        for (const auto& [area, picture] : pictures) {
            const QRect device = DeviceRect(area);
            const QPoint first(int(std::ceil(device.left() / ratio)), int(std::ceil(device.top() / ratio)));
            const QPoint end(int(std::floor((device.right() + 1) / ratio)), int(std::floor((device.bottom() + 1) / ratio)));
            covered += QRect(first, end - QPoint(1, 1));
        }
        for (const QRect& r : event->region() - covered)
            painter.fillRect(r, palette().window());
        QRegion region;
        for (const QRect& r : event->region())
            region += QRect((QPointF(r.topLeft()) * ratio).toPoint(), (QSizeF(r.size()) * ratio).toSize());
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const QRect device = DeviceRect(pictures[i].first);
            if (!scaledPicturesCurrent_)
                scaledPictures_[i].Refresh(device, *pictures[i].second);
            scaledPictures_[i].PaintFilled(painter, device, region);
        }
        return;
    }
    // In the layout's coordinates, which scrolling moves.
    const QPoint origin = MapFromLayout(QPoint());
    painter.translate(origin);
    const QRegion areas = QRegion(BoardRect) + WinnersGraphRect + ProfitGraphRect;
    for (const QRect& r : event->region().translated(-origin) - areas)
        painter.fillRect(r, palette().window());
    // A rectangular clip per picture lets the painter copy whole rows.
    const qreal scale = painter.device()->devicePixelRatio();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        painter.setClipRect(pictures[i].first);
        scaledPictures_[i].Paint(painter, scale, pictures[i].first.topLeft(), *pictures[i].second);
    }
}

void TStubwell::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FitToWindow();
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TStubwell::closeEvent(QCloseEvent* event)
{
    closed_ = true;
    // Owned by the window, it goes with it: left open, it would keep the
    // program running without its window.
    if (playerSide_)
        playerSide_->close();
    QWidget::closeEvent(event);
}

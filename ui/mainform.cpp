#include "ui/mainform.h"

#include "core/graphheights.h"
#include "core/purchase.h"
#include "core/random.h"
#include "ui/accessibility.h"
#include "ui/glyphbutton.h"
#include "ui/openingframe.h"
#include "ui/trackbar.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <vector>

namespace {

constexpr QRgb WindowColour = qRgb(0, 64, 64);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Lime = qRgb(0, 255, 0);
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QSize ClientSize{787, 570};
constexpr QPoint OpeningPosition{192, 107};

// Every label, in stacking order. Displays carry no caption; their name is
// their DisplaySlot.
struct LabelSpec {
    const char* name;
    int left, top, height;
    int pixelSize;
    QRgb colour;
    const char* caption;
};

constexpr LabelSpec Labels[] = {
    {"Label1", 541, 9, 16, 13, White, "Move the trackbar to buy more tickets!"},
    {"Label4", 544, 160, 18, 16, White, "Tickets in Box"},
    {"Label5", 555, 180, 18, 16, White, "Tickets Sold"},
    {"Label6", 512, 199, 18, 16, White, "Tickets Remaining"},
    {"Label3", 591, 246, 18, 16, White, "Income"},
    {"Label7", 560, 270, 18, 16, White, "Prizes Paid"},
    {"Label8", 604, 294, 18, 16, White, "Profit"},
    {"Label9", 484, 329, 18, 16, White, "Winning Tickets in Box"},
    {"Label10", 495, 353, 18, 16, White, "Winning Tickets Sold"},
    {"Label11", 501, 377, 18, 16, White, "Winning Tickets Left"},
    {"L_Box", 652, 160, 18, 16, Lime, nullptr},
    {"L_Sold", 652, 180, 18, 16, Lime, nullptr},
    {"L_Remaining", 652, 199, 18, 16, Lime, nullptr},
    {"L_Sold_Percent", 720, 180, 18, 16, Yellow, nullptr},
    {"L_Remaining_Percent", 720, 199, 18, 16, Yellow, nullptr},
    {"L_Income", 652, 246, 18, 16, Lime, nullptr},
    {"L_Prizes", 652, 270, 18, 16, Lime, nullptr},
    {"L_Profit", 652, 294, 18, 16, Lime, nullptr},
    {"L_Prizes_Percent", 720, 270, 18, 16, Yellow, nullptr},
    {"L_Profit_Percent", 720, 294, 18, 16, Yellow, nullptr},
    {"L_Win_Box", 652, 329, 18, 16, Lime, nullptr},
    {"L_Winners", 652, 353, 18, 16, Lime, nullptr},
    {"L_Win_Remaining", 652, 377, 18, 16, Lime, nullptr},
    {"L_Winners_Percent", 720, 353, 18, 16, Yellow, nullptr},
    {"L_WinRem_Percent", 720, 377, 18, 16, Yellow, nullptr},
    {"Label12", 526, 409, 18, 16, White, "Odds of Winning"},
    {"L_Odds", 652, 409, 18, 16, Lime, nullptr},
    {"L_Odds_Percent", 720, 409, 18, 16, Yellow, nullptr},
    {"Label13", 23, 328, 17, 15, Yellow, "Percent of Winning Tickets in the Box (Starting at 21.5%)"},
    {"Label2", 518, 127, 18, 13, Lime, nullptr},
    {"Label14", 62, 455, 17, 15, Yellow, "Profit Percentage (End Payout will be 90%)"},
};
constexpr int OutcomeWidth = 268;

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
    font.setPixelSize(11);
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
// window, its text wrapped at half the screen's width.
class Notice : public QMessageBox {
public:
    Notice(const QString& text, QWidget* parent)
        : QMessageBox(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok, parent)
    {
        setDefaultButton(QMessageBox::Ok);
        setEscapeButton(QMessageBox::Ok);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (const QScreen* s = screen()) {
            WrapAt(s->geometry().width() / 2);
            move(s->geometry().center() - QPoint(width() / 2, height() / 2));
        }
    }

private:
    // QMessageBox itself wraps the text to fit a box of at most 500 pixels.
    void WrapAt(int wrapWidth)
    {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label)
            return;
        label->setWordWrap(false);
        const int oneLine = label->sizeHint().width();
        label->setWordWrap(true);
        label->setMinimumWidth(std::min(oneLine, wrapWidth));
        layout()->activate();
        const int boxWidth = layout()->totalMinimumSize().width();
        setFixedSize(boxWidth, layout()->totalHeightForWidth(boxWidth));
    }
};

// The caption a screen reader reads with each display: the label in the
// same row. Indexed by DisplaySlot; the outcome line has none.
constexpr std::array<const char*, DisplaySlotCount> DisplayCaptions{
    nullptr, "Label4", "Label5", "Label6", "Label5", "Label6", "Label3", "Label7", "Label7", "Label8",
    "Label8", "Label9", "Label10", "Label11", "Label10", "Label11", "Label12", "Label12",
};

// "1 ticket", "2 tickets".
QString CountOf(int count, QLatin1String noun)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(noun).arg(QLatin1String(count == 1 ? "" : "s"));
}

} // namespace

const QString TStubwell::Caption = QStringLiteral("Stubwell Prize.  A pull-tab demonstration by Quarnby.");
const QString TStubwell::FarewellText = QStringLiteral(
    "Thank you for playing!  If you like this program or have suggestions for future programs or "
    "articles, please email me at quarnby@example.com");

TStubwell::TStubwell(QWidget* parent)
    : QWidget(parent), bits_(MakeBits()), board_(bits_), scroll_(this, ClientSize)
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
    setWindowTitle(Caption);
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
    for (const LabelSpec& spec : Labels) {
        auto* label = new QLabel(QString::fromLatin1(spec.caption ? spec.caption : ""), this);
        label->setObjectName(QString::fromLatin1(spec.name));
        label->setFont(look.Font(spec.pixelSize));
        label->setPalette(look.Palette(spec.colour));
        label->setAutoFillBackground(true);
        label->setGeometry(spec.left, spec.top, 0, spec.height);
        if (const auto slot = SlotNamed(spec.name)) {
            displays_[int(*slot)] = label;
            if (*slot == DisplaySlot::Label2) {
                label->resize(OutcomeWidth, spec.height);
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            }
        } else {
            FitToText(label);
        }
    }

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(QPixmap::fromImage(PayoutPicture()));
    image1->setGeometry(QRect(QPoint(320, 0), image1->pixmap().size()));
    auto* image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setPixmap(QPixmap::fromImage(LogoPicture()));
    image2->setGeometry(QRect(QPoint(464, 437), image2->pixmap().size()));

    TrackBar1 = new TrackBar(this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(525, 24, 254, 45);
    TrackBar1->setRange(1, 100);
    TrackBar1->setValue(1);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(2);
    TrackBar1->setTickPosition(QSlider::TicksBothSides);
    TrackBar1->setTickInterval(1);
    TrackBar1->setFocusPolicy(Qt::StrongFocus);

    B_Buy = new GlyphButton(GlyphPicture(Glyph::Buy), QStringLiteral("Buy a ticket"), this);
    B_Buy->setObjectName(QStringLiteral("B_Buy"));
    B_Buy->setGeometry(527, 72, 129, 49);
    B_Reset = new GlyphButton(GlyphPicture(Glyph::Reset), QStringLiteral("&Reset"), this);
    B_Reset->setObjectName(QStringLiteral("B_Reset"));
    B_Reset->setGeometry(656, 72, 129, 49);
    B_Close = new GlyphButton(GlyphPicture(Glyph::Close), QStringLiteral("&Bye!"), this);
    B_Close->setObjectName(QStringLiteral("B_Close"));
    B_Close->setGeometry(704, 544, 75, 25);
    setTabOrder(TrackBar1, B_Buy);
    setTabOrder(B_Buy, B_Reset);
    setTabOrder(B_Reset, B_Close);
    TrackBar1->setFocus();

    connect(TrackBar1, &TrackBar::changeNotified, this, &TStubwell::TrackBar1Change);
    connect(B_Buy, &QPushButton::clicked, this, &TStubwell::B_BuyClick);
    connect(B_Reset, &QPushButton::clicked, this, &TStubwell::B_ResetClick);
    connect(B_Close, &QPushButton::clicked, this, &TStubwell::B_CloseClick);
    // The underlined letters work without Alt too; Alt comes with the captions.
    connect(new QShortcut(QKeySequence(Qt::Key_R), this), &QShortcut::activated, B_Reset, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_B), this), &QShortcut::activated, B_Close, &QPushButton::click);
}

void TStubwell::NameForScreenReaders()
{
    for (int i = 0; i < DisplaySlotCount; ++i)
        if (DisplayCaptions[i])
            SetCaption(displays_[i], findChild<QLabel*>(QString::fromLatin1(DisplayCaptions[i])));
    displays_[int(DisplaySlot::Label2)]->setAccessibleDescription(QStringLiteral("Outcome of the last ticket"));
    TrackBar1->setAccessibleName(QStringLiteral("Tickets to buy"));
    TrackBar1->setAccessibleDescription(QStringLiteral("How many tickets the Buy button buys, 1 to 100"));
    B_Buy->setAccessibleDescription(QStringLiteral("Buys the tickets chosen on the track bar"));
    B_Reset->setAccessibleDescription(QStringLiteral("Opens a new box of 400 tickets"));
    B_Close->setAccessibleDescription(QStringLiteral("Closes the program"));

    QStringList prizes;
    for (const PrizeTier& t : PrizeSchedule)
        if (t.prize > 0)
            prizes << QStringLiteral("$%1: %2").arg(t.prize).arg(CountOf(t.tickets, QLatin1String("ticket")));
    auto* payout = findChild<QLabel*>(QStringLiteral("Image1"));
    payout->setAccessibleName(QStringLiteral("Probability/Payout Schedule"));
    payout->setAccessibleDescription(
        QStringLiteral("Prizes in a box of %1 tickets: %2").arg(BoxSize).arg(prizes.join(QStringLiteral(", "))));
    findChild<QLabel*>(QStringLiteral("Image2"))->setAccessibleName(QStringLiteral("Quarnby logo"));
}

void TStubwell::DescribePaintedAreas()
{
    const int sold = TicketsSold(box_);
    auto lastPoint = [&](DisplaySlot slot) {
        // The displays already say it in the user's locale.
        return sold == 0 ? QStringLiteral("No tickets sold yet")
                         : QStringLiteral("Last point %1, after %2 sold")
                               .arg(displays_[int(slot)]->text(), CountOf(sold, QLatin1String("ticket")));
    };
    const std::array<QString, PaintedAreaCount> now{
        QStringLiteral("%1 of %2 tickets left, %3 of %4 winning tickets left")
            .arg(box_.TicketsRemaining).arg(BoxSize).arg(WinnerTotal - box_.WinnersSold).arg(WinnerTotal),
        lastPoint(DisplaySlot::L_WinRem_Percent),
        lastPoint(DisplaySlot::L_Profit_Percent),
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
    QString text;
    if (sold > 0) {
        text = displays_[int(DisplaySlot::Label2)]->text();
        if (!text.endsWith(u'.') && !text.endsWith(u'!') && !text.endsWith(u'?'))
            text += u'.';
        text += u' ';
    }
    text += QStringLiteral("%1 left, %2 left.")
                .arg(CountOf(box_.TicketsRemaining, QLatin1String("ticket")),
                     CountOf(WinnerTotal - box_.WinnersSold, QLatin1String("winning ticket")));
    Announce(this, text);
}

void TStubwell::AnnounceNewBox()
{
    Announce(this, QStringLiteral("A new box of %1 tickets with %2 winners is open.").arg(BoxSize).arg(WinnerTotal));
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
    B_Buy->setText(position == 1 ? QStringLiteral("Buy a Ticket") : QStringLiteral("Buy %1 tickets.").arg(position));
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
    ShowNotice(FarewellText.toStdString());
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
    board_.Sync(box_);
    // Immediately, so that every ticket of a run is seen on its own.
    if (isVisible())
        repaint((QRegion(BoardRect) + WinnersGraphRect + ProfitGraphRect).translated(MapFromLayout({})));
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

void TStubwell::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // In the layout's coordinates, which scrolling moves.
    const QPoint origin = MapFromLayout({});
    painter.translate(origin);
    const QRegion pictures = QRegion(BoardRect) + WinnersGraphRect + ProfitGraphRect;
    for (const QRect& r : event->region().translated(-origin) - pictures)
        painter.fillRect(r, palette().window());
    // A rectangular clip per picture lets the painter copy whole rows.
    const qreal scale = painter.device()->devicePixelRatio();
    auto draw = [&painter, scale](const QRect& rect, const QImage& image, ScaledPicture& scaled) {
        painter.setClipRect(rect);
        scaled.Paint(painter, scale, rect.topLeft(), image);
    };
    draw(BoardRect, board_.Sync(box_), scaledPictures_[0]);
    draw(WinnersGraphRect, winnersGraph_->picture, scaledPictures_[1]);
    draw(ProfitGraphRect, profitGraph_->picture, scaledPictures_[2]);
}

void TStubwell::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TStubwell::closeEvent(QCloseEvent* event)
{
    closed_ = true;
    QWidget::closeEvent(event);
}

/*
 * Plays whole games through the real window: the tests click its buttons and move its track bar,
 * then hold the labels, board cells and graph pictures against the state of the box. Screenshots
 * are cut into cells and compared with the ticket pictures, so a wrong pixel is reported by board
 * position. A notice blocks the click that opened it, so a NoticeCatcher has to exist before a
 * click that may open one; its timer checks and answers the notice from inside that notice's own
 * event loop. Event filters on the window observe a run, or post clicks into it, while it is still
 * selling.
 */
#include "core/purchase.h"
#include "core/random.h"
#include "core/ticketbox.h"
#include "ui/boardpainting.h"
#include "ui/mainform.h"
#include "ui/pictures.h"
#include "ui/trackbar.h"

#include <QtTest>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionSlider>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Compared in full with the notice, so a change to the program's wording has to be made here as
// well.
const QString SoldOutText = QStringLiteral(
    "Sorry --- sold out!  Press RESET to open up a new can of worms ... I mean box of tickets.");

QString LastWinnerText(int remaining)
{
    return QStringLiteral("There are %1 tickets remaining, but NO more winning tickets!").arg(remaining);
}

// The caption after the track bar has reported a position: 1 gives "Buy a Ticket", 2 gives "Buy 2
// tickets." The window opens with another spelling, "Buy a ticket", which stays until the first
// report.
QString CaptionFor(int position)
{
    return position == 1 ? QStringLiteral("Buy a Ticket") : QStringLiteral("Buy %1 tickets.").arg(position);
}

// A label's object name and the text it shows for a new box.
struct NewBoxText {
    const char* label;
    const char* text;
};

// These are fixed texts, not formatted numbers: a new box shows "000" sold, while the first sale
// turns that into "1". The table also tells Snapshot which labels to record, so a label added here
// is watched there too.
constexpr NewBoxText NewBoxTexts[] = {
    {"Label2", "Ok, let's go!!"}, {"L_Box", "400"}, {"L_Sold", "000"}, {"L_Remaining", "400"},
    {"L_Sold_Percent", "Hello"}, {"L_Remaining_Percent", "Hello"}, {"L_Income", "00000"},
    {"L_Prizes", "00000"}, {"L_Prizes_Percent", "Hello"}, {"L_Profit", "00000"},
    {"L_Profit_Percent", "Hello"}, {"L_Win_Box", "86"}, {"L_Winners", "00"}, {"L_Win_Remaining", "86"},
    {"L_Winners_Percent", "Hello"}, {"L_WinRem_Percent", "Hello"}, {"L_Odds", "Good"},
    {"L_Odds_Percent", "Hello"},
};

// Gives a marker with the label's name when there is no such label, so that a comparison fails
// with a readable message.
QString Text(const TStubwell& window, const char* label)
{
    const auto* l = window.findChild<QLabel*>(QString::fromLatin1(label));
    return l ? l->text() : QStringLiteral("<no label %1>").arg(QString::fromLatin1(label));
}

// Callers use the result without a check, so the name has to be that of an existing button.
QPushButton* Button(const TStubwell& window, const char* name)
{
    auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
    Q_ASSERT(button);
    return button;
}

// The search is by type as well as by name: a plain QSlider called TrackBar1 would not be found.
TrackBar* Bar(const TStubwell& window)
{
    auto* bar = window.findChild<TrackBar*>(QStringLiteral("TrackBar1"));
    Q_ASSERT(bar);
    return bar;
}

// Sets the track bar the way the program does, then presses Buy.
void BuyRun(TStubwell& window, int count)
{
    // Set before the click, since the run takes its length from the bar. The bar holds the value
    // to the tickets left, so asking for 50 with 30 left buys 30.
    Bar(window)->setValue(count);
    // click() returns when the run is over and its notices are answered, so callers can read the
    // result on the next line.
    Button(window, "B_Buy")->click();
}

// What the window shows right now: the offscreen platform keeps every
// window's last painted pixels in its backing store.
QImage OnScreen(QWidget& window)
{
    // Reads pixels already painted and causes no painting itself, so a part the program failed to
    // update shows up as stale.
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window painted afresh, as when it is uncovered.
QImage Repainted(QWidget& window)
{
    // grab() makes the window paint itself into a new picture, so this shows what its state would
    // paint, whatever the screen still holds.
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Converting both to RGB32 leaves the alpha channel and the storage format out of the comparison.
// Images of different sizes count as different.
bool SamePixels(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// The shot must be of the whole window, as BoardCellOrigin is used in its coordinates.
QImage Cell(const QImage& shot, int position)
{
    return shot.copy(QRect(BoardCellOrigin(position), QSize(TicketPictureSize, TicketPictureSize)));
}

// The top left pixel tells: it is black in a sold ticket's cell. The mask drops the alpha byte, so
// 0xff000000 counts as black.
bool CellShowsSold(const QImage& shot, int position)
{
    return (Cell(shot, position).pixel(0, 0) & 0xffffff) == 0;
}

// The first cell that does not show its ticket's picture, or "".
QString BoardMismatch(const QImage& shot, const TicketBox& box)
{
    // Made once, on the first call, and kept for later ones, as the tests check the 400 cells many
    // times.
    static const TicketPictures bits = MakeBits();
    for (int p = 0; p < BoxSize; ++p) {
        const TicketCode code = box.TicketCodes[p];
        // Two checks: the cell must match the picture for its code, and its sold look must agree
        // with the sold flag. The second catches a code and a flag that contradict each other.
        // Positions run down the columns, so the column is p / BoardRows and the row p %
        // BoardRows.
        if (!SamePixels(Cell(shot, p), bits[code]) || CellShowsSold(shot, p) != (box.SoldFlags[p] != 0))
            return QStringLiteral("cell %1 (column %2, row %3) does not show code %4")
                .arg(p).arg(p / BoardRows).arg(p % BoardRows).arg(code);
    }
    return {};
}

// Counts from the picture alone, without the box, so a test can show where the two differ.
int SoldCellsShown(const QImage& shot)
{
    int sold = 0;
    for (int p = 0; p < BoxSize; ++p)
        sold += CellShowsSold(shot, p);
    return sold;
}

// The positions come out in ascending order, like those of SoldPositions, so the two lists can be
// compared directly.
QList<int> ChangedCells(const QImage& before, const QImage& after)
{
    QList<int> changed;
    for (int p = 0; p < BoxSize; ++p)
        if (!SamePixels(Cell(before, p), Cell(after, p)))
            changed.append(p);
    return changed;
}

// A flag other than 0 means sold. The list is in ascending order, which ChangedCells matches.
QList<int> SoldPositions(const TicketBox& box)
{
    QList<int> sold;
    for (int p = 0; p < BoxSize; ++p)
        if (box.SoldFlags[p] != 0)
            sold.append(p);
    return sold;
}

// "" when the shot shows both graph pictures where they belong.
QString GraphMismatch(const QImage& shot, const TStubwell& window)
{
    // The graph's own picture is the reference, so this shows that it reached the window, not that
    // its points are right.
    if (!SamePixels(shot.copy(WinnersGraphRect), window.WinnersGraph()->picture))
        return QStringLiteral("winners graph differs from its picture");
    if (!SamePixels(shot.copy(ProfitGraphRect), window.ProfitGraph()->picture))
        return QStringLiteral("profit graph differs from its picture");
    return {};
}

struct SeenNotice {
    QString text;
    QString fault; // "" when the notice looks as it should
};

// Answers every notice the window opens, from inside its exec(), after
// noting what it says and how it is made.
class NoticeCatcher : public QObject {
public:
    NoticeCatcher()
    {
        // Passing this as the context ends the connection with the catcher, so the lambda cannot
        // run on a destroyed one.
        connect(&timer_, &QTimer::timeout, this, [this] {
            // With no modal message box open there is nothing to do; the timer comes round again.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Null when the notice has no OK button. The checks below then note faults instead of
            // using it.
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            QStringList faults;
            if (box->windowTitle() != QStringLiteral("Information"))
                faults << "title " + box->windowTitle();
            if (box->icon() != QMessageBox::Information)
                faults << QStringLiteral("icon %1").arg(int(box->icon()));
            if (box->buttons().size() != 1 || !ok)
                faults << QStringLiteral("%1 buttons").arg(box->buttons().size());
            if (!ok || box->defaultButton() != ok)
                faults << QStringLiteral("OK is not the default button");
            if (!ok || box->escapeButton() != ok)
                faults << QStringLiteral("OK is not the escape button");
            if (!box->isModal() || !box->isVisible())
                faults << QStringLiteral("not shown modally");
            // Recorded before onOpen runs, so a test's handler already finds this notice in the
            // list.
            seen.push_back({box->text(), faults.join(QStringLiteral(", "))});
            // The notice is still open here, so the handler sees the window as it is in the middle
            // of the call that opened it.
            if (onOpen)
                onOpen(*box);
            // Closing the notice ends its exec() and lets the interrupted click go on. Without an
            // OK button reject() does it, so a faulty notice is reported rather than left hanging.
            if (ok)
                ok->click();
            else
                box->reject();
        });
        // An interval of 0 fires whenever an event loop runs, the nested one of exec() included.
        // Without it the first notice would block the test for good.
        timer_.start(0);
    }

    // In the order in which the notices opened.
    QStringList Texts() const
    {
        QStringList texts;
        for (const SeenNotice& n : seen)
            texts << n.text;
        return texts;
    }

    // Joins the faults of the notices that have some, each led by the first 20 characters of its
    // text. Empty when every notice seen looked as it should.
    QString Faults() const
    {
        QStringList faults;
        for (const SeenNotice& n : seen)
            if (!n.fault.isEmpty())
                faults << n.text.left(20) + ": " + n.fault;
        return faults.join(QStringLiteral("; "));
    }

    std::vector<SeenNotice> seen;
    // Optional; set by tests that need to look at the window, or act on it, while a notice is
    // open.
    std::function<void(QMessageBox&)> onOpen;

private:
    QTimer timer_;
};

// Notes the box every time the window paints its board.
class PaintWatcher : public QObject {
public:
    // Tests declare the watcher after the window, so it is destroyed first and its reference stays
    // valid.
    explicit PaintWatcher(TStubwell& window) : window_(window) { window.installEventFilter(this); }

    // The tickets sold and the x of the winners graph's current point, both as they were when the
    // paint event arrived.
    struct Paint {
        int sold;
        int graphX;
    };
    std::vector<Paint> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter sees the event before the window does, so this is the state about to be
        // painted. Paints that leave the board out, such as one for a label, are not noted.
        if (watched == &window_ && event->type() == QEvent::Paint
            && static_cast<QPaintEvent*>(event)->region().intersects(BoardRect))
            paints.push_back({TicketsSold(window_.Box()), window_.WinnersGraph()->current.x()});
        // The event goes on to the window; returning true would keep it from painting.
        return false;
    }

private:
    TStubwell& window_;
};

// Asks the style where it draws the thumb, in the slider's own coordinates. The option is filled
// in by hand because QSlider's initStyleOption is protected.
QPoint ThumbCentre(const QSlider& slider)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    // The style places the thumb by sliderPosition, which can differ from value while a drag is
    // under way.
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    option.upsideDown = slider.invertedAppearance();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    // initFrom knows nothing of the slider's orientation, so this flag has to be set here.
    if (slider.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider).center();
}

// The press has to land on the thumb for the slider to take it as a drag, hence the start at its
// centre. Move and release name the same point, so the bar ends where it was dragged.
void DragThumbTo(TrackBar& bar, QPoint to)
{
    const QPoint from = ThumbCentre(bar);
    QTest::mousePress(&bar, Qt::LeftButton, {}, from);
    QTest::mouseMove(&bar, to);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, to);
}

// Everything a click could change: the box, the displays, the graphs and
// what the window shows.
struct Snapshot {
    // A copy, so the recorded box stays as it was while the window's own goes on changing.
    TicketBox box;
    QStringList texts;
    QImage winners, profit, shown;
    QPoint winnersAt, profitAt;

    // The window is painted afresh rather than read from the screen, so a change that has not been
    // shown yet is found too.
    explicit Snapshot(TStubwell& window)
        : box(window.Box()),
          winners(window.WinnersGraph()->picture),
          profit(window.ProfitGraph()->picture),
          shown(Repainted(window)),
          winnersAt(window.WinnersGraph()->current),
          profitAt(window.ProfitGraph()->current)
    {
        for (const NewBoxText& t : NewBoxTexts)
            texts << Text(window, t.label);
    }

    // "" when the two are the same.
    QString Difference(const Snapshot& other) const
    {
        // Names the first difference found, going from the box to the displays, the graphs and
        // last the pixels, so the message points at the cause rather than at its effect on the
        // screen.
        if (box.TicketCodes != other.box.TicketCodes || box.SoldFlags != other.box.SoldFlags
            || box.TicketsRemaining != other.box.TicketsRemaining || box.WinnersSold != other.box.WinnersSold
            || box.PrizesPaid != other.box.PrizesPaid)
            return QStringLiteral("the box");
        if (texts != other.texts)
            return QStringLiteral("the displays: %1 / %2").arg(texts.join(u'|'), other.texts.join(u'|'));
        if (winnersAt != other.winnersAt || profitAt != other.profitAt || !SamePixels(winners, other.winners)
            || !SamePixels(profit, other.profit))
            return QStringLiteral("the graphs");
        // Comes last and catches what the checks above leave out, such as a changed button
        // caption.
        if (!SamePixels(shown, other.shown))
            return QStringLiteral("the window's pixels");
        return {};
    }
};

// InsensitiveControls reports in this order, and the joined list that a test expects depends on
// it.
const char* const Controls[] = {"TrackBar1", "B_Buy", "B_Reset", "B_Close"};

// The controls that say they are insensitive to screen readers, and those
// that are disabled for the mouse as well, which would grey them.
QStringList InsensitiveControls(const TStubwell& window)
{
    QStringList insensitive;
    for (const char* name : Controls) {
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(name));
        // Read from the accessible state, which can say disabled while the widget itself stays
        // enabled. A control that is both appears twice, the second time marked "(disabled)".
        if (QAccessible::queryAccessibleInterface(control)->state().disabled)
            insensitive << QString::fromLatin1(name);
        if (!control->isEnabled())
            insensitive << QString::fromLatin1(name) + QStringLiteral(" (disabled)");
    }
    return insensitive;
}

// Posts a mouse click on a button the first time the window paints its
// board with `sold` tickets sold, as a user clicking in the middle of a run.
class ClickDuringRun : public QObject {
public:
    ClickDuringRun(TStubwell& window, QPushButton& button, int sold) : window_(window), button_(button), sold_(sold)
    {
        window.installEventFilter(this);
    }

    // Keeps the click from being posted twice, and lets the test confirm that it was posted at
    // all.
    bool posted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Waits for a paint that comes when the box has exactly sold_ tickets sold. Choose a
        // number inside the run, such as 5 in a run of 10, or the click does not fall in its
        // middle.
        if (posted || event->type() != QEvent::Paint || TicketsSold(window_.Box()) != sold_)
            return false;
        const QPointF at = QRectF(button_.rect()).center();
        // Posted, not sent: a sent event would reach the button inside the paint, while a posted
        // one waits in the queue until events are processed. The queue takes ownership of the
        // event.
        QCoreApplication::postEvent(&button_, new QMouseEvent(QEvent::MouseButtonPress, at, button_.mapToGlobal(at),
                                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        // A click needs both halves. The release lists no button as held, since the left one has
        // just gone up.
        QCoreApplication::postEvent(&button_, new QMouseEvent(QEvent::MouseButtonRelease, at, button_.mapToGlobal(at),
                                                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        posted = true;
        return false;
    }

private:
    TStubwell& window_;
    QPushButton& button_;
    int sold_;
};

// The ways a row can move the track bar: from the program, by a key or with the mouse.
enum class Move { ProgramSets50, Key, DragToRightEnd };

} // namespace

// Lets Move be a test data column. It stands outside the unnamed namespace because the macro
// specialises a template of Qt's at global scope.
Q_DECLARE_METATYPE(Move)

class PlayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void purchaseShowsTheSoldTicketsLabelsAndGraphs();
    void everyTicketOfARunIsPaintedBeforeTheNextIsDrawn();
    void uncoveredWindowShowsTheCurrentBox();

    // Qt Test pairs the slots by name: it calls the one ending in _data first, then runs its
    // partner once for each row added.
    void trackBarKeysAreReported_data();
    void trackBarKeysAreReported();
    void trackBarMouseIsReported();
    void trackBarNeverPassesTheTicketsLeft_data();
    void trackBarNeverPassesTheTicketsLeft();
    void purchaseRunLeavesTheTrackBarAlone();

    void resetRestoresANewBox_data();
    void resetRestoresANewBox();

    void lastWinnerAndSoldOutNotices();
    void byeSaysFarewellAndCloses();
    void closingTheFrameSaysNothing();
    void closingDuringANoticeEndsTheRunQuietly();
    void clicksDuringARunWaitForItsEnd();
    void clicksInsideANoticeChangeNothing_data();
    void clicksInsideANoticeChangeNothing();
};

void PlayTest::initTestCase()
{
    // One style for every platform, since pixels and the thumb's place depend on it.
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The percentages are written with the locale's decimal separator.
    QLocale::setDefault(QLocale::c());
    // The tests close their windows, and without this the last one to close would ask the
    // application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
}

void PlayTest::purchaseShowsTheSoldTicketsLabelsAndGraphs()
{
    TStubwell window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Seeded just before the purchases, so that nothing drawn earlier can shift the sequence of
    // tickets.
    SeedRandomWith(11);
    NoticeCatcher notices;

    QImage before = OnScreen(window);
    QVERIFY2(BoardMismatch(before, window.Box()).isEmpty(), qPrintable(BoardMismatch(before, window.Box())));
    QCOMPARE(SoldCellsShown(before), 0);

    // The tickets of one run, and the texts expected after it, counted from the start of the box.
    struct Run {
        int tickets;
        const char* sold;
        const char* soldPercent;
        const char* remainingPercent;
    };
    // Runs of 1, 7 and 25 add up to 1, 8 and 33 of 400 tickets: 33 / 400 is 08.25% sold, and the
    // other 367 are 91.75%. Percentages have two digits before the point, so the first sale reads
    // 00.25%.
    const Run runs[] = {{1, "1", "00.25%", "99.75%"}, {7, "8", "02.00%", "98.00%"}, {25, "33", "08.25%", "91.75%"}};
    QList<int> soldBefore;
    for (const Run& r : runs) {
        const QImage winnersBefore = window.WinnersGraph()->picture;
        const QImage profitBefore = window.ProfitGraph()->picture;
        BuyRun(window, r.tickets);
        const QImage after = OnScreen(window);
        // Taking away the positions sold before leaves this run's tickets, still in ascending
        // order.
        QList<int> newlySold = SoldPositions(window.Box());
        for (int p : soldBefore)
            newlySold.removeOne(p);
        QCOMPARE(newlySold.size(), r.tickets);
        // Exactly this run's cells may have changed: an unpainted sale and a stray change
        // elsewhere both fail here.
        QCOMPARE(ChangedCells(before, after), newlySold);
        QVERIFY2(BoardMismatch(after, window.Box()).isEmpty(), qPrintable(BoardMismatch(after, window.Box())));

        const int sold = TicketsSold(window.Box());
        // The graphs move one pixel to the right for each ticket, so x equals the tickets sold.
        QCOMPARE(window.WinnersGraph()->current.x(), sold);
        QCOMPARE(window.ProfitGraph()->current.x(), sold);
        QVERIFY(!SamePixels(window.WinnersGraph()->picture, winnersBefore));
        QVERIFY(!SamePixels(window.ProfitGraph()->picture, profitBefore));
        QVERIFY2(GraphMismatch(after, window).isEmpty(), qPrintable(GraphMismatch(after, window)));

        QCOMPARE(Text(window, "L_Sold"), QString::fromLatin1(r.sold));
        QCOMPARE(Text(window, "L_Remaining"), QString::number(BoxSize - sold));
        QCOMPARE(Text(window, "L_Sold_Percent"), QString::fromLatin1(r.soldPercent));
        QCOMPARE(Text(window, "L_Remaining_Percent"), QString::fromLatin1(r.remainingPercent));
        // A ticket costs $1, so the number sold is also the income in dollars.
        QCOMPARE(Text(window, "L_Income"), QStringLiteral("$%1").arg(sold));
        const TicketBox& box = window.Box();
        QCOMPARE(Text(window, "L_Prizes"), QStringLiteral("$%1").arg(box.PrizesPaid));
        QCOMPARE(Text(window, "L_Profit"), QStringLiteral("$%1").arg(sold - box.PrizesPaid));
        QCOMPARE(Text(window, "L_Winners"), QString::number(box.WinnersSold));
        // The box holds 86 winners in all, the number a new box shows in L_Win_Remaining.
        QCOMPARE(Text(window, "L_Win_Remaining"), QString::number(86 - box.WinnersSold));
        // PrizesPaid is a running total and equals the last ticket's prize only while a single
        // ticket has been sold. So the outcome line is checked after the first run alone: a win
        // names the prize, a loss shows one of the quips.
        if (sold == 1) {
            const QString outcome = Text(window, "Label2");
            if (box.PrizesPaid > 0)
                QCOMPARE(outcome, QStringLiteral("You won $%1").arg(box.PrizesPaid));
            else
                QVERIFY2(std::any_of(LoserQuips.begin(), LoserQuips.end(),
                                     [&](std::string_view q) { return outcome == QString::fromUtf8(q.data(), q.size()); }),
                         qPrintable(outcome));
        }

        // The next run is measured from here, not from the new box.
        before = after;
        soldBefore = SoldPositions(window.Box());
    }
    // 33 tickets cannot hold all 86 winners, so neither the last-winner nor the sold-out notice is
    // due.
    QVERIFY(notices.seen.empty());
}

void PlayTest::everyTicketOfARunIsPaintedBeforeTheNextIsDrawn()
{
    TStubwell window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SeedRandomWith(5);
    PaintWatcher watcher(window);
    BuyRun(window, 10);

    // Each ticket, from the first to the tenth, is painted with its graph
    // points already plotted.
    std::vector<int> soldAtPaint;
    for (const PaintWatcher::Paint& p : watcher.paints) {
        // One graph step belongs to each ticket. A paint that came before the point was plotted
        // would have graphX one behind sold.
        QCOMPARE(p.graphX, p.sold);
        // A ticket may be painted in more than one event, so repeats are folded: 1, 1, 2 becomes
        // 1, 2.
        if (soldAtPaint.empty() || soldAtPaint.back() != p.sold)
            soldAtPaint.push_back(p.sold);
    }
    // A gap such as 1, 3 would mean that a ticket was sold without being shown, as happens when
    // paints are merged until the run ends.
    QCOMPARE(soldAtPaint, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    const QImage shot = OnScreen(window);
    QVERIFY2(BoardMismatch(shot, window.Box()).isEmpty(), qPrintable(BoardMismatch(shot, window.Box())));
    QVERIFY2(GraphMismatch(shot, window).isEmpty(), qPrintable(GraphMismatch(shot, window)));
    QCOMPARE(SoldCellsShown(shot), 10);
}

void PlayTest::uncoveredWindowShowsTheCurrentBox()
{
    TStubwell window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SeedRandomWith(3);
    BuyRun(window, 25);

    // Sales while the window is away paint nothing; showing it again paints
    // the box as it is.
    window.hide();
    // The run works on a hidden window as well: the box changes although nothing is painted.
    BuyRun(window, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The paint after show() may arrive with a later event, so the check is repeated until it
    // holds or times out.
    QTRY_VERIFY(BoardMismatch(OnScreen(window), window.Box()).isEmpty());
    QVERIFY2(GraphMismatch(OnScreen(window), window).isEmpty(), qPrintable(GraphMismatch(OnScreen(window), window)));
    // 25 tickets sold in view and 30 while hidden.
    QCOMPARE(SoldCellsShown(OnScreen(window)), 55);

    const QImage repainted = Repainted(window);
    QVERIFY2(BoardMismatch(repainted, window.Box()).isEmpty(), qPrintable(BoardMismatch(repainted, window.Box())));
    QVERIFY2(GraphMismatch(repainted, window).isEmpty(), qPrintable(GraphMismatch(repainted, window)));
}

void PlayTest::trackBarKeysAreReported_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");

    // At the bottom of the range nothing moves, yet the report still fixes the
    // opening caption "Buy a ticket".
    QTest::newRow("Left at 1") << 1 << int(Qt::Key_Left) << 1;
    QTest::newRow("Down at 1") << 1 << int(Qt::Key_Down) << 1;
    QTest::newRow("PageDown at 1") << 1 << int(Qt::Key_PageDown) << 1;
    QTest::newRow("Home at 1") << 1 << int(Qt::Key_Home) << 1;
    QTest::newRow("Right at 100") << 100 << int(Qt::Key_Right) << 100;
    QTest::newRow("Up at 100") << 100 << int(Qt::Key_Up) << 100;
    QTest::newRow("PageUp at 100") << 100 << int(Qt::Key_PageUp) << 100;
    QTest::newRow("End at 100") << 100 << int(Qt::Key_End) << 100;
    QTest::newRow("Right at 1") << 1 << int(Qt::Key_Right) << 2;
    // The page keys move by 2: from 1 to 3 here, and from 50 to 48 below.
    QTest::newRow("PageUp at 1") << 1 << int(Qt::Key_PageUp) << 3;
    QTest::newRow("End at 1") << 1 << int(Qt::Key_End) << 100;
    QTest::newRow("Left at 50") << 50 << int(Qt::Key_Left) << 49;
    QTest::newRow("Up at 50") << 50 << int(Qt::Key_Up) << 51;
    QTest::newRow("PageDown at 50") << 50 << int(Qt::Key_PageDown) << 48;
    QTest::newRow("Home at 50") << 50 << int(Qt::Key_Home) << 1;
}

void PlayTest::trackBarKeysAreReported()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);

    TStubwell window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TrackBar* bar = Bar(window);
    bar->setFocus();
    bar->setValue(start);
    // Setting 1 on a bar that already stands at 1 reports nothing, so the opening caption stays.
    // Setting 50 or 100 is a change and brings the caption for that number.
    QCOMPARE(Button(window, "B_Buy")->text(), start == 1 ? QStringLiteral("Buy a ticket") : CaptionFor(start));

    // Created after setValue, so that it counts only what the key causes.
    QSignalSpy reports(bar, &TrackBar::changeNotified);
    QTest::keyClick(bar, Qt::Key(key));
    // At least one report, even in rows where the value stays put.
    QVERIFY(reports.count() >= 1);
    QCOMPARE(bar->value(), expected);
    // In the rows that stay at 1 the caption still goes from "Buy a ticket" to "Buy a Ticket",
    // which proves that the report reached the window.
    QCOMPARE(Button(window, "B_Buy")->text(), CaptionFor(expected));
}

void PlayTest::trackBarMouseIsReported()
{
    TStubwell window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TrackBar* bar = Bar(window);
    QPushButton* buy = Button(window, "B_Buy");
    QCOMPARE(buy->text(), QStringLiteral("Buy a ticket"));

    // A click on the thumb moves nothing but is still a change.
    QTest::mouseClick(bar, Qt::LeftButton, {}, ThumbCentre(*bar));
    QCOMPARE(bar->value(), 1);
    QCOMPARE(buy->text(), QStringLiteral("Buy a Ticket"));

    QSignalSpy reports(bar, &TrackBar::changeNotified);
    const QPoint thumb = ThumbCentre(*bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    QVERIFY(reports.count() >= 1);
    // The count so far, so that the move and then the release must each add a report of their own.
    const int afterPress = reports.count();
    // A third of the bar's width takes the thumb well past position 1.
    const QPoint along = thumb + QPoint(bar->width() / 3, 0);
    QTest::mouseMove(bar, along);
    QVERIFY(reports.count() > afterPress);
    const int afterMove = reports.count();
    QTest::mouseRelease(bar, Qt::LeftButton, {}, along);
    QVERIFY(reports.count() > afterMove);

    // Where the thumb lands depends on the bar's geometry, so the test asks only for a higher
    // value and for a caption that agrees with it.
    QVERIFY(bar->value() > 1);
    QCOMPARE(buy->text(), CaptionFor(bar->value()));
}

void PlayTest::trackBarNeverPassesTheTicketsLeft_data()
{
    QTest::addColumn<bool>("soldOut");
    QTest::addColumn<Move>("move");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");

    // The track bar stands at 70 with 30 tickets left, at 30 on an empty box.
    QTest::newRow("30 left, program sets 50") << false << Move::ProgramSets50 << 0 << 30;
    // One step down from 70 is still above the 30 tickets left, so the bar ends at 30.
    QTest::newRow("30 left, Left") << false << Move::Key << int(Qt::Key_Left) << 30;
    QTest::newRow("30 left, Right") << false << Move::Key << int(Qt::Key_Right) << 30;
    QTest::newRow("30 left, End") << false << Move::Key << int(Qt::Key_End) << 30;
    QTest::newRow("30 left, drag to the right end") << false << Move::DragToRightEnd << 0 << 30;
    // With nothing left the bar stops at 1, the bottom of its range, not at 0.
    QTest::newRow("sold out, program sets 50") << true << Move::ProgramSets50 << 0 << 1;
    QTest::newRow("sold out, Left") << true << Move::Key << int(Qt::Key_Left) << 1;
    QTest::newRow("sold out, Home") << true << Move::Key << int(Qt::Key_Home) << 1;
    QTest::newRow("sold out, End") << true << Move::Key << int(Qt::Key_End) << 1;
    QTest::newRow("sold out, drag to the right end") << true << Move::DragToRightEnd << 0 << 1;
}

void PlayTest::trackBarNeverPassesTheTicketsLeft()
{
    QFETCH(bool, soldOut);
    QFETCH(Move, move);
    QFETCH(int, key);
    QFETCH(int, expected);

    TStubwell window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The runs below can open the last-winner and sold-out notices, which would block without a
    // catcher.
    NoticeCatcher notices;
    SeedRandomWith(23);
    // 100 + 100 + 100 + 70 = 370 tickets, which leaves 30 and the bar at 70, more than can still
    // be bought.
    for (const int run : {100, 100, 100, 70})
        BuyRun(window, run);
    // Sells the last 30 and leaves the bar at 30 on an empty box.
    if (soldOut)
        BuyRun(window, 30);
    QCOMPARE(window.Box().TicketsRemaining, soldOut ? 0 : 30);

    TrackBar* bar = Bar(window);
    bar->setFocus();
    switch (move) {
    case Move::ProgramSets50: bar->setValue(50); break;
    case Move::Key: QTest::keyClick(bar, Qt::Key(key)); break;
    // Two pixels short of the width keeps the point inside the bar, and the thumb's own height
    // keeps the drag level.
    case Move::DragToRightEnd: DragThumbTo(*bar, {bar->width() - 2, ThumbCentre(*bar).y()}); break;
    }
    QCOMPARE(bar->value(), expected);
    QCOMPARE(Button(window, "B_Buy")->text(), CaptionFor(expected));
}

void PlayTest::purchaseRunLeavesTheTrackBarAlone()
{
    TStubwell window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    NoticeCatcher notices;
    SeedRandomWith(29);
    // Before the fourth run 400 - 285 = 115 tickets are left, so 95 can still be set each time.
    // After it 20 remain, and the bar must not have followed them down.
    for (int run = 0; run < 4; ++run)
        BuyRun(window, 95);
    QCOMPARE(TicketsSold(window.Box()), 380);
    QCOMPARE(Bar(window)->value(), 95);
    QCOMPARE(Button(window, "B_Buy")->text(), QStringLiteral("Buy 95 tickets."));

    // The next run stops at the last of the 20 tickets left.
    Button(window, "B_Buy")->click();
    // Buy was clicked directly here: BuyRun would set the bar again, and that would pull it down
    // to the 20 tickets left.
    QCOMPARE(window.Box().TicketsRemaining, 0);
    QCOMPARE(Text(window, "L_Sold"), QStringLiteral("400"));
    // The last notice, because the one for the last winner may have come before it.
    QCOMPARE(notices.Texts().last(), SoldOutText);
    // The tickets left limit the bar when it is moved, not when a run uses them up, so it still
    // stands at 95 on an empty box.
    QCOMPARE(Bar(window)->value(), 95);
    QCOMPARE(Button(window, "B_Buy")->text(), QStringLiteral("Buy 95 tickets."));
}

void PlayTest::resetRestoresANewBox_data()
{
    QTest::addColumn<QList<int>>("runs");

    QTest::newRow("middle of a box") << QList<int>{57};
    QTest::newRow("middle of a box, after several runs") << QList<int>{100, 100, 9};
    QTest::newRow("sold-out box") << QList<int>{100, 100, 100, 100};
}

void PlayTest::resetRestoresANewBox()
{
    QFETCH(QList<int>, runs);

    TStubwell window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    NoticeCatcher notices;
    // Taken before the first sale: the reference for what a new box looks like.
    const QImage newBoxShot = OnScreen(window);
    const QImage newWinners = window.WinnersGraph()->picture;
    const QImage newProfit = window.ProfitGraph()->picture;

    SeedRandomWith(17);
    for (const int run : runs)
        BuyRun(window, run);
    QVERIFY(TicketsSold(window.Box()) > 0);
    // Makes sure that the runs changed the graph; otherwise finding the old picture after the
    // reset would prove nothing.
    QVERIFY(!SamePixels(window.WinnersGraph()->picture, newWinners));
    // Reset has to leave the bar and the caption as the last run left them, so both are noted
    // here.
    const int position = Bar(window)->value();
    const QString caption = Button(window, "B_Buy")->text();

    Button(window, "B_Reset")->click();

    QCOMPARE(window.Box().TicketsRemaining, BoxSize);
    QVERIFY(SamePixels(window.WinnersGraph()->picture, newWinners));
    QVERIFY(SamePixels(window.ProfitGraph()->picture, newProfit));
    QCOMPARE(window.WinnersGraph()->current, QPoint(0, 46));
    QCOMPARE(window.ProfitGraph()->current, QPoint(0, 46));
    const QImage shot = OnScreen(window);
    // Only the board and the two graphs are compared, since the Buy caption and the bar may differ
    // from those of the new window.
    QVERIFY(SamePixels(shot.copy(BoardRect), newBoxShot.copy(BoardRect)));
    QVERIFY(SamePixels(shot.copy(WinnersGraphRect), newBoxShot.copy(WinnersGraphRect)));
    QVERIFY(SamePixels(shot.copy(ProfitGraphRect), newBoxShot.copy(ProfitGraphRect)));
    for (const NewBoxText& t : NewBoxTexts)
        QCOMPARE(Text(window, t.label), QString::fromLatin1(t.text));
    QCOMPARE(Bar(window)->value(), position);
    QCOMPARE(Button(window, "B_Buy")->text(), caption);

    // The new box starts its graphs from the beginning.
    BuyRun(window, 1);
    // A graph that went on from the old box would stand at 58 after 57 tickets, not at 1.
    QCOMPARE(window.WinnersGraph()->current.x(), 1);
    QCOMPARE(Text(window, "L_Sold"), QStringLiteral("1"));
}

void PlayTest::lastWinnerAndSoldOutNotices()
{
    TStubwell window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    NoticeCatcher notices;

    // What the window shows while the last-winner notice is open, recorded then because the run
    // goes on as soon as it is answered. The counts start at -1, which no real count equals.
    struct AtLastWinner {
        int sold = -1, remaining = -1;
        QString soldText, remainingText, winners, winnersLeft, outcome;
        int soldCellsOnScreen = -1, soldCellsRepainted = -1;
        QString boardVsBox;
    };
    std::vector<AtLastWinner> lastWinners;
    notices.onOpen = [&](QMessageBox& box) {
        // Passes over the sold-out notice, so that there is one record for each box.
        if (!box.text().startsWith(QStringLiteral("There are ")))
            return;
        AtLastWinner at;
        at.sold = TicketsSold(window.Box());
        at.remaining = window.Box().TicketsRemaining;
        at.soldText = Text(window, "L_Sold");
        at.remainingText = Text(window, "L_Remaining");
        at.winners = Text(window, "L_Winners");
        at.winnersLeft = Text(window, "L_Win_Remaining");
        at.outcome = Text(window, "Label2");
        at.soldCellsOnScreen = SoldCellsShown(OnScreen(window));
        const QImage repainted = Repainted(window);
        at.soldCellsRepainted = SoldCellsShown(repainted);
        at.boardVsBox = BoardMismatch(repainted, window.Box());
        lastWinners.push_back(at);
    };

    // Two seeds give two different boxes. The lists are emptied and the box reset first, so the
    // second round starts like the first.
    for (const std::uint64_t seed : {7u, 8u}) {
        notices.seen.clear();
        lastWinners.clear();
        Button(window, "B_Reset")->click();
        SeedRandomWith(seed);
        for (int run = 0; run < 4; ++run)
            BuyRun(window, 100);
        QCOMPARE(window.Box().TicketsRemaining, 0);
        // Exactly one last-winner notice in the whole box.
        QCOMPARE(int(lastWinners.size()), 1);
        const AtLastWinner& at = lastWinners.front();
        QCOMPARE(notices.Texts(), (QStringList{LastWinnerText(at.remaining), SoldOutText}));

        // The notice comes with the statistics up to the winners sold, and
        // before the ticket is shown sold on the board.
        QCOMPARE(at.soldText, QString::number(at.sold));
        QCOMPARE(at.remainingText, QString::number(at.remaining));
        QCOMPARE(at.winners, QStringLiteral("86"));
        // L_Winners already says 86 while this label still has the value from before the sale,
        // since it is written after the notice closes. Once the run is over it reads 0.
        QCOMPARE(at.winnersLeft, QStringLiteral("1"));
        QVERIFY2(at.outcome.startsWith(QStringLiteral("You won $")), qPrintable(at.outcome));
        // With 390 tickets counted as sold, 389 cells look sold: the winning ticket's own cell is
        // still to come.
        QCOMPARE(at.soldCellsOnScreen, at.sold - 1);
        QCOMPARE(at.soldCellsRepainted, at.sold - 1);
        // Board and flags agree even now, so the winner's flag is not set yet either, although the
        // count of tickets already includes it.
        QVERIFY2(at.boardVsBox.isEmpty(), qPrintable(at.boardVsBox));
        QCOMPARE(Text(window, "L_Win_Remaining"), QStringLiteral("0"));
        QCOMPARE(SoldCellsShown(OnScreen(window)), BoxSize);
    }

    // Every press on an empty box says so again.
    notices.seen.clear();
    Button(window, "B_Buy")->click();
    Button(window, "B_Buy")->click();
    QCOMPARE(notices.Texts(), (QStringList{SoldOutText, SoldOutText}));
    QVERIFY2(notices.Faults().isEmpty(), qPrintable(notices.Faults()));
}

void PlayTest::byeSaysFarewellAndCloses()
{
    TStubwell window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    NoticeCatcher notices;
    bool visibleDuringFarewell = false;
    // Noted while the farewell is open; once click() has returned the window is gone.
    notices.onOpen = [&](QMessageBox&) { visibleDuringFarewell = window.isVisible(); };

    Button(window, "B_Close")->click();
    QCOMPARE(int(notices.seen.size()), 1);
    QVERIFY2(notices.Faults().isEmpty(), qPrintable(notices.Faults()));
    const QString prefix = QStringLiteral(
        "Thank you for playing!  If you like this program or have suggestions for future programs or "
        "articles, please email me at ");
    const QString text = notices.seen.front().text;
    QVERIFY2(text.startsWith(prefix), qPrintable(text));
    // What follows the fixed words must be one address and nothing else, as the pattern is
    // anchored at both ends.
    const QString address = text.mid(prefix.size());
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9._%+-]+@example\\.com$")).match(address).hasMatch(),
             qPrintable(address));
    QVERIFY(visibleDuringFarewell);
    QVERIFY(!window.isVisible());
}

void PlayTest::closingTheFrameSaysNothing()
{
    TStubwell window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    NoticeCatcher notices;
    // close() takes the way of the frame's own button, without the Bye button and its farewell.
    QVERIFY(window.close());
    // Gives a notice opened a little later the chance to appear and be caught.
    QCoreApplication::processEvents();
    QVERIFY(notices.seen.empty());
    QVERIFY(!window.isVisible());
}

// The window manager does not pass a close to a window behind a modal
// notice, but a close that reaches it anyway (from the program, or another
// platform) must let the run finish without a notice over a closed window.
void PlayTest::closingDuringANoticeEndsTheRunQuietly()
{
    // A seed whose last winner comes in the fourth run of 100, so that the
    // same run also empties the box.
    auto lastWinnerSale = [](std::uint64_t seed) {
        // A view that does nothing, so that a box can be played through without a window or
        // notices.
        struct Quiet : BoxView {
            void SetDisplay(DisplaySlot, std::string_view) override {}
            void ShowNotice(const std::string&) override {}
            void PlotSale() override {}
            void PaintBoard() override {}
        } view;
        TicketBox box;
        ResetBox(box);
        SeedRandomWith(seed);
        // Buys one ticket at a time, so the loop stops at the very sale that brings the last
        // winner.
        while (box.WinnersSold < WinnerTotal)
            BuyTickets(box, view, 1);
        return TicketsSold(box);
    };
    std::uint64_t seed = 1;
    // Tries seeds from 1 upwards until the last winner comes at sale 301 or later. At 300 it would
    // still belong to the third run. This relies on runs of 100 drawing the same tickets as single
    // purchases.
    while (lastWinnerSale(seed) <= 300)
        ++seed;

    TStubwell window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    NoticeCatcher notices;
    notices.onOpen = [&](QMessageBox& box) {
        if (box.text().startsWith(QStringLiteral("There are ")))
            window.close();
    };
    // The search has used the random source, so the chosen seed must be set again for the window
    // to draw the same box.
    SeedRandomWith(seed);
    for (int run = 0; run < 4; ++run)
        BuyRun(window, 100);

    QVERIFY(!window.isVisible());
    // Only the last-winner notice: the sold-out one, due when the same run empties the box, must
    // not appear once the window is closed.
    QCOMPARE(notices.seen.size(), std::size_t(1));
    QVERIFY(notices.seen.front().text.startsWith(QStringLiteral("There are ")));
    // The run goes on to the last ticket although its window was closed in the middle.
    QCOMPARE(window.Box().TicketsRemaining, 0);
    // A whole box pays out $360 for 400 tickets at $1, which leaves the profit of $40 checked
    // next.
    QCOMPARE(window.Box().PrizesPaid, 360);
    QCOMPARE(Text(window, "L_Profit"), QStringLiteral("$40"));
}

// A run takes no input: clicks made while it sells wait in the queue and act
// once it is over, a second Buy as another run, a Reset on the box it left.
void PlayTest::clicksDuringARunWaitForItsEnd()
{
    TStubwell window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SeedRandomWith(13);

    // Posts a second Buy when the fifth of ten tickets is painted.
    ClickDuringRun buyAgain(window, *Button(window, "B_Buy"), 5);
    BuyRun(window, 10);
    QVERIFY(buyAgain.posted);
    // Still 10: the second click waits in the queue, as no event loop has run since the first one
    // returned.
    QCOMPARE(TicketsSold(window.Box()), 10);
    // Waiting here processes events, so the queued click now sells another 10.
    QTRY_COMPARE(TicketsSold(window.Box()), 20);
    QCOMPARE(Text(window, "L_Sold"), QStringLiteral("20"));

    // The next run goes from 20 to 30, so 25 is its middle. The earlier filter has already posted
    // its click and does nothing more.
    ClickDuringRun reset(window, *Button(window, "B_Reset"), 25);
    Button(window, "B_Buy")->click();
    QVERIFY(reset.posted);
    // The run is completed first; the waiting Reset acts in the check that follows and brings the
    // count back to 0.
    QCOMPARE(TicketsSold(window.Box()), 30);
    QTRY_COMPARE(TicketsSold(window.Box()), 0);
    QCOMPARE(Text(window, "L_Sold"), QStringLiteral("000"));
}

void PlayTest::clicksInsideANoticeChangeNothing_data()
{
    QTest::addColumn<bool>("farewell");
    QTest::addColumn<QString>("button");

    // Two kinds of notice and three buttons make six rows.
    for (const bool farewell : {false, true})
        for (const char* button : {"B_Buy", "B_Reset", "B_Close"})
            QTest::addRow("%s notice, %s", farewell ? "farewell" : "last-winner", button)
                << farewell << QString::fromLatin1(button);
}

// A click that reaches a button while a notice is open (an accessibility
// action, a program's click) starts nothing: no run, no reset, no farewell,
// no second notice.
void PlayTest::clicksInsideANoticeChangeNothing()
{
    QFETCH(bool, farewell);
    QFETCH(QString, button);

    TStubwell window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    NoticeCatcher notices;
    // The opening words of the notice to act in; the handler passes over others.
    const QString target = farewell ? QStringLiteral("Thank you") : QStringLiteral("There are ");
    // Each list gets its entries in the handler and is checked after the run, when the notice is
    // long closed.
    QStringList changes, noticesSeen, insensitive, nested;
    notices.onOpen = [&](QMessageBox& box) {
        if (!box.text().startsWith(target))
            return;
        // A notice opened by the click would wait for ever in its own loop.
        QTimer::singleShot(0, &box, [&] {
            // Runs within the event loop of a second notice, if the click opens one. It notes that
            // notice's text and closes it, so the click below can return and the test fails
            // instead of hanging.
            if (QWidget* other = QApplication::activeModalWidget(); other && other != &box) {
                nested << static_cast<QMessageBox*>(other)->text();
                other->close();
            }
        });
        // Settled first: the window's loss of activation repaints its focus mark.
        QCoreApplication::processEvents();
        // Read while the notice is open, which is when the controls have to report themselves
        // insensitive.
        insensitive = InsensitiveControls(window);
        const Snapshot opened(window);
        Button(window, qPrintable(button))->click();
        // Lets anything the click has queued take effect before the second snapshot.
        QCoreApplication::processEvents();
        // Empty when the box, the displays, the graphs and the pixels are all as they were before
        // the click.
        changes << opened.Difference(Snapshot(window));
        noticesSeen << QString::number(notices.seen.size());
    };

    SeedRandomWith(7);
    if (farewell) {
        // 30 tickets cannot hold the 86 winners, so the farewell is the first notice to open.
        BuyRun(window, 30);
        Button(window, "B_Close")->click();
        QVERIFY(!window.isVisible());
    } else {
        for (int run = 0; run < 4; ++run)
            BuyRun(window, 100);
        QCOMPARE(window.Box().TicketsRemaining, 0);
        // The last-winner notice and then the sold-out one, just as without the click inside.
        QCOMPARE(notices.Texts().size(), 2);
        QVERIFY(notices.Texts().last().startsWith(QStringLiteral("Sorry")));
        QVERIFY(window.isVisible());
    }
    // One empty entry shows that the handler ran once and found no change. An empty list would
    // mean that the notice never came.
    QCOMPARE(changes, QStringList{QString()});
    QCOMPARE(noticesSeen, QStringList{QStringLiteral("1")});
    QCOMPARE(nested, QStringList{});
    // All four controls, none marked "(disabled)": they are reported as insensitive but not
    // greyed.
    QCOMPARE(insensitive.join(u','), QStringLiteral("TrackBar1,B_Buy,B_Reset,B_Close"));
    // After the notices are answered the controls must take input again. The farewell rows are
    // left out because their window has closed.
    if (!farewell)
        QCOMPARE(InsensitiveControls(window), QStringList{});
}

QTEST_MAIN(PlayTest)
#include "play_test.moc"

#include "core/boxview.h"
#include "core/graphheights.h"
#include "core/purchase.h"
#include "core/random.h"
#include "core/ticketbox.h"
#include "ui/boardpainting.h"
#include "ui/mainform.h"

#include <QtTest>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr QRgb Background = qRgb(100, 200, 100);
constexpr QRgb Green = qRgb(0, 128, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QPoint GraphOrigin{0, 46};

QString Describe(QRgb c)
{
    return QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
}

QString Describe(const QList<QPoint>& pixels)
{
    QStringList parts;
    for (const QPoint& p : pixels)
        parts << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    return parts.join(QLatin1Char(' '));
}

QList<QPoint> Sorted(QList<QPoint> pixels)
{
    std::sort(pixels.begin(), pixels.end(),
              [](QPoint a, QPoint b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); });
    return pixels;
}

QList<QPoint> ParsePixels(const QString& text)
{
    QList<QPoint> pixels;
    for (const QString& pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(QLatin1Char(','));
        pixels.append({xy[0].toInt(), xy[1].toInt()});
    }
    return Sorted(pixels);
}

// Every pixel of the picture that is not the background, in (x, y) order.
QList<QPoint> Painted(const QImage& picture, QRgb background)
{
    QList<QPoint> pixels;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if ((picture.pixel(x, y) & 0xffffff) != (background & 0xffffff))
                pixels.append({x, y});
    return pixels;
}

// The first few pixels where two pictures differ, or "" when they are equal.
QString Differences(const QImage& got, const QImage& want)
{
    if (got.size() != want.size())
        return QStringLiteral("size %1x%2, want %3x%4")
            .arg(got.width()).arg(got.height()).arg(want.width()).arg(want.height());
    QStringList found;
    int count = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb g = got.pixel(x, y) & 0xffffff, w = want.pixel(x, y) & 0xffffff;
            if (g != w && ++count <= 8)
                found << QStringLiteral("(%1,%2) %3 want %4").arg(x).arg(y).arg(Describe(g), Describe(w));
        }
    if (count == 0)
        return {};
    return QStringLiteral("%1 pixels differ: %2").arg(count).arg(found.join(QStringLiteral("; ")));
}

// Nearest integer to num / den (den > 0), halves rounded down.
int RoundHalfDown(long long num, long long den)
{
    const long long a = 2 * num - den, b = 2 * den;
    // Integer division truncates toward zero; the ceiling differs only for a
    // positive quotient with a remainder.
    return int(a / b + (a > 0 && a % b != 0 ? 1 : 0));
}

// The pixels of a one-pixel line worked out on the exact line rather than by
// stepping an error term: one pixel per step of the longer axis, each the
// nearest to the line, end pixel left out. When the line passes exactly
// between two pixels the upper one (x-major) or the left one (y-major) is lit,
// whichever way the line runs.
QList<QPoint> IdealLine(QPoint from, QPoint to)
{
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    QList<QPoint> pixels;
    for (int i = 0; i < steps; ++i) {
        if (std::abs(dx) >= std::abs(dy))
            pixels.append({from.x() + (dx > 0 ? i : -i), from.y() + RoundHalfDown(1LL * dy * i, steps)});
        else
            pixels.append({from.x() + RoundHalfDown(1LL * dx * i, steps), from.y() + (dy > 0 ? i : -i)});
    }
    return pixels;
}

QList<QPoint> Clipped(const QList<QPoint>& pixels, const QRect& bounds)
{
    QList<QPoint> inside;
    for (const QPoint& p : pixels)
        if (bounds.contains(p))
            inside.append(p);
    return inside;
}

QImage Blank(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(White);
    return picture;
}

QList<QPoint> DrawnAlone(QPoint from, QPoint to, QSize size)
{
    QImage picture = Blank(size);
    DrawLine(picture, from, to, Red);
    return Painted(picture, White);
}

// A graph as CreateGraph makes it, with the given segments drawn the way the
// line rule says they should be.
QImage GraphWithSegments(GraphKind kind, const QList<QPoint>& points)
{
    QImage picture = CreateGraph(kind).picture;
    for (int i = 0; i + 1 < points.size(); ++i)
        for (const QPoint& p : Clipped(IdealLine(points[i], points[i + 1]), picture.rect()))
            picture.setPixel(p, Red);
    return picture;
}

// Accepts every notice the window opens, from inside its exec().
class NoticeDismisser : public QObject {
public:
    NoticeDismisser()
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts << box->text();
            if (onOpen)
                onOpen(*box);
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        });
        timer_.start(0);
    }

    QStringList texts;
    std::function<void(QMessageBox&)> onOpen;

private:
    QTimer timer_;
};

struct Sale {
    int sold, winners, paid;
};

// Keeps the state of the box at every point a sale plots.
class SaleRecorder : public BoxView {
public:
    explicit SaleRecorder(const TicketBox& box) : box_(box) {}
    void SetDisplay(DisplaySlot, std::string_view) override {}
    void ShowNotice(const std::string&) override {}
    void PlotSale() override { sales.push_back({TicketsSold(box_), box_.WinnersSold, box_.PrizesPaid}); }
    void PaintBoard() override {}

    std::vector<Sale> sales;

private:
    const TicketBox& box_;
};

QPushButton* Button(TStubwell& window, const char* name)
{
    auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
    Q_ASSERT(button);
    return button;
}

void BuyRun(TStubwell& window, int count)
{
    window.findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(count);
    Button(window, "B_Buy")->click();
}

QList<QPoint> PointsOf(const std::vector<Sale>& sales, bool winners)
{
    QList<QPoint> points{GraphOrigin};
    for (const Sale& s : sales) {
        const GraphHeights h = HeightsAfterSale(s.sold, s.winners, s.paid);
        points.append({s.sold, 80 - (winners ? h.winners : h.profit)});
    }
    return points;
}

} // namespace

Q_DECLARE_METATYPE(GraphKind)

class GraphTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void drawLineLightsExactPixels_data();
    void drawLineLightsExactPixels();
    void drawLineMatchesTheExactLineForEverySegmentInAGrid();
    void consecutiveSegmentsJoinWithoutOverlapOrGap();

    void createGraphDrawsAxesTextsAndReferenceLine_data();
    void createGraphDrawsAxesTextsAndReferenceLine();

    void firstSaleDrawsTheFirstSegments_data();
    void firstSaleDrawsTheFirstSegments();
    void fullBoxPlotsEverySaleFromItsHeights();
    void fortyOneLosersPutTheProfitPointAtTheTop();
};

void GraphTest::initTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    QLocale::setDefault(QLocale::c());
    QApplication::setQuitOnLastWindowClosed(false);
}

void GraphTest::drawLineLightsExactPixels_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("pixels");

    QTest::newRow("single point draws nothing") << QPoint(4, 4) << QPoint(4, 4) << "";
    QTest::newRow("horizontal, right") << QPoint(2, 3) << QPoint(6, 3) << "2,3 3,3 4,3 5,3";
    QTest::newRow("horizontal, left") << QPoint(6, 3) << QPoint(2, 3) << "6,3 5,3 4,3 3,3";
    QTest::newRow("vertical, down") << QPoint(4, 1) << QPoint(4, 5) << "4,1 4,2 4,3 4,4";
    QTest::newRow("vertical, up") << QPoint(4, 5) << QPoint(4, 1) << "4,5 4,4 4,3 4,2";
    QTest::newRow("diagonal, down right") << QPoint(0, 0) << QPoint(3, 3) << "0,0 1,1 2,2";
    QTest::newRow("diagonal, up right") << QPoint(0, 3) << QPoint(3, 0) << "0,3 1,2 2,1";
    QTest::newRow("diagonal, down left") << QPoint(3, 0) << QPoint(0, 3) << "3,0 2,1 1,2";
    QTest::newRow("shallow, no tie") << QPoint(0, 0) << QPoint(5, 2) << "0,0 1,0 2,1 3,1 4,2";
    QTest::newRow("steep, no tie") << QPoint(0, 0) << QPoint(2, 5) << "0,0 0,1 1,2 1,3 2,4";

    // (0,46) -> (1,38) is the first winners segment after a losing ticket;
    // the line passes exactly between (0,42) and (1,42).
    QTest::newRow("steep, up right: first winners segment")
        << QPoint(0, 46) << QPoint(1, 38) << "0,46 0,45 0,44 0,43 0,42 1,41 1,40 1,39";
    QTest::newRow("steep, down left: same segment backwards")
        << QPoint(1, 38) << QPoint(0, 46) << "1,38 1,39 1,40 1,41 0,42 0,43 0,44 0,45";

    // Each octant with a tie halfway: the upper pixel of an x-major line, the
    // left pixel of a y-major one.
    QTest::newRow("shallow, right down") << QPoint(0, 0) << QPoint(4, 1) << "0,0 1,0 2,0 3,1";
    QTest::newRow("shallow, left up") << QPoint(4, 1) << QPoint(0, 0) << "4,1 3,1 2,0 1,0";
    QTest::newRow("shallow, right up") << QPoint(0, 1) << QPoint(4, 0) << "0,1 1,1 2,0 3,0";
    QTest::newRow("shallow, left down") << QPoint(4, 0) << QPoint(0, 1) << "4,0 3,0 2,0 1,1";
    QTest::newRow("steep, down right") << QPoint(0, 0) << QPoint(1, 4) << "0,0 0,1 0,2 1,3";
    QTest::newRow("steep, up left") << QPoint(1, 4) << QPoint(0, 0) << "1,4 1,3 0,2 0,1";
    QTest::newRow("steep, up right") << QPoint(0, 4) << QPoint(1, 0) << "0,4 0,3 0,2 1,1";
    QTest::newRow("steep, down left") << QPoint(1, 0) << QPoint(0, 4) << "1,0 1,1 0,2 0,3";

    // Off-picture heights happen when only winners are left in the box.
    QTest::newRow("far above the picture")
        << QPoint(3, 10) << QPoint(5, -17000) << "3,10 3,9 3,8 3,7 3,6 3,5 3,4 3,3 3,2 3,1 3,0";
    QTest::newRow("from far above into the picture")
        << QPoint(5, -17000) << QPoint(5, 3) << "5,0 5,1 5,2";
    QTest::newRow("across the picture, both ends outside")
        << QPoint(-3, 2) << QPoint(20, 2) << "0,2 1,2 2,2 3,2 4,2 5,2 6,2 7,2 8,2 9,2 10,2 11,2";
    QTest::newRow("entirely outside") << QPoint(-5, -5) << QPoint(-1, -20000) << "";
}

void GraphTest::drawLineLightsExactPixels()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, pixels);

    QImage picture = Blank({12, 50});
    DrawLine(picture, from, to, Red);
    const QList<QPoint> painted = Painted(picture, White);
    QCOMPARE(Describe(painted), Describe(ParsePixels(pixels)));
    for (const QPoint& p : painted)
        QCOMPARE(Describe(picture.pixel(p)), Describe(Red));
}

void GraphTest::drawLineMatchesTheExactLineForEverySegmentInAGrid()
{
    const QSize size(9, 9);
    QStringList wrong;
    for (int fx = 0; fx < size.width(); ++fx)
        for (int fy = 0; fy < size.height(); ++fy)
            for (int tx = 0; tx < size.width(); ++tx)
                for (int ty = 0; ty < size.height(); ++ty) {
                    const QPoint from(fx, fy), to(tx, ty);
                    const QString got = Describe(DrawnAlone(from, to, size));
                    const QString want = Describe(Sorted(IdealLine(from, to)));
                    if (got != want)
                        wrong << QStringLiteral("(%1,%2)->(%3,%4): %5, want %6")
                                     .arg(fx).arg(fy).arg(tx).arg(ty).arg(got, want);
                }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 segments wrong, e.g. %2")
                                             .arg(wrong.size()).arg(wrong.mid(0, 4).join(QStringLiteral("; ")))));
}

void GraphTest::consecutiveSegmentsJoinWithoutOverlapOrGap()
{
    // Points like those of a graph: steep and shallow steps, flat runs and
    // turns.
    const QList<QPoint> points{{0, 46}, {1, 38}, {2, 30}, {3, 0}, {4, 80}, {5, 80}, {6, 79},
                               {13, 75}, {14, 1}, {31, 12}, {32, 94}, {61, 90}, {62, 22}, {81, 22}};
    const QSize size(450, 95);
    QList<QPoint> previous;
    int previousDy = 0;
    for (int i = 0; i + 1 < points.size(); ++i) {
        const QPoint from = points[i], to = points[i + 1];
        const QList<QPoint> pixels = DrawnAlone(from, to, size);
        const QString where = QStringLiteral("(%1,%2)->(%3,%4)").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y());

        QVERIFY2(pixels.contains(from), qPrintable(where + " misses its start pixel"));
        QVERIFY2(!pixels.contains(to), qPrintable(where + " covers its end pixel"));
        QVERIFY2(pixels.size() == std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())),
                 qPrintable(where + " is not one pixel wide: " + Describe(pixels)));
        // A line that turns back doubles over the column it turns in; one that
        // keeps its direction must not touch the segment before.
        const int dy = to.y() - from.y();
        if (dy * previousDy >= 0)
            for (const QPoint& p : pixels)
                QVERIFY2(!previous.contains(p), qPrintable(where + " repaints a pixel of the segment before"));

        // Walking from the start, every pixel touches the next, and the last
        // touches the end point, where the next segment starts.
        QList<QPoint> path{from};
        QList<QPoint> left = pixels;
        left.removeOne(from);
        while (!left.isEmpty()) {
            const auto next = std::find_if(left.begin(), left.end(), [&](QPoint p) {
                return std::abs(p.x() - path.last().x()) <= 1 && std::abs(p.y() - path.last().y()) <= 1;
            });
            QVERIFY2(next != left.end(), qPrintable(where + " has a gap after " + Describe({path.last()})));
            path.append(*next);
            left.erase(next);
        }
        QVERIFY2(std::abs(to.x() - path.last().x()) <= 1 && std::abs(to.y() - path.last().y()) <= 1,
                 qPrintable(where + " stops short of its end point"));
        previous = pixels;
        previousDy = dy;
    }
}

void GraphTest::createGraphDrawsAxesTextsAndReferenceLine_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<int>("referenceY");
    QTest::addColumn<QList<QPoint>>("textAt");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("winners") << GraphKind::Winners << 38
                             << QList<QPoint>{{405, 1}, {405, 30}, {405, 80}, {0, 80}, {200, 80}, {380, 80}}
                             << QStringList{"50%", "22%", " 0%", "0", "Games", "400"};
    QTest::newRow("profit") << GraphKind::Profit << 72
                            << QList<QPoint>{{405, 1}, {405, 30}, {405, 60}, {405, 80}, {0, 80}, {200, 80}, {380, 80}}
                            << QStringList{"100%", "50%", "10%", " 0%", "0", "Games", "400"};
}

void GraphTest::createGraphDrawsAxesTextsAndReferenceLine()
{
    QFETCH(GraphKind, kind);
    QFETCH(int, referenceY);
    QFETCH(QList<QPoint>, textAt);
    QFETCH(QStringList, texts);

    const TrendGraph graph = CreateGraph(kind);
    QCOMPARE(graph.picture.size(), QSize(450, 95));
    QCOMPARE(graph.current, GraphOrigin);
    QCOMPARE(Describe(graph.lineColour), Describe(Red));

    // Generous boxes for the 11-pixel texts; black may appear only inside them.
    QList<QRect> textBoxes;
    for (int i = 0; i < texts.size(); ++i)
        textBoxes.append(QRect(textAt[i], QSize(8 * int(texts[i].size()), 15)) & graph.picture.rect());

    QStringList wrong;
    for (int y = 0; y < graph.picture.height(); ++y)
        for (int x = 0; x < graph.picture.width(); ++x) {
            const QRgb got = graph.picture.pixel(x, y) & 0xffffff;
            const bool inText = std::any_of(textBoxes.begin(), textBoxes.end(),
                                            [&](const QRect& r) { return r.contains(x, y); });
            QList<QRgb> allowed;
            // The lines come after the texts, so they stay whole where they
            // cross them; the axis crosses the reference line at x = 401.
            if ((y == 80 && x <= 400) || (x == 401 && y >= 1 && y <= 80))
                allowed = {Blue};
            else if (y == referenceY && x <= 404)
                allowed = {Green};
            else if (inText)
                allowed = {Background, Black};
            else
                allowed = {Background};
            if (!allowed.contains(qRgb(qRed(got), qGreen(got), qBlue(got))) && wrong.size() < 8)
                wrong << QStringLiteral("(%1,%2) %3").arg(x).arg(y).arg(Describe(got));
        }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));

    for (int i = 0; i < texts.size(); ++i) {
        int black = 0;
        for (int y = textBoxes[i].top(); y <= textBoxes[i].bottom(); ++y)
            for (int x = textBoxes[i].left(); x <= textBoxes[i].right(); ++x)
                black += (graph.picture.pixel(x, y) & 0xffffff) == (Black & 0xffffff);
        QVERIFY2(black > 0, qPrintable(QStringLiteral("no text \"%1\" at (%2,%3)")
                                           .arg(texts[i]).arg(textAt[i].x()).arg(textAt[i].y())));
    }
}

void GraphTest::firstSaleDrawsTheFirstSegments_data()
{
    QTest::addColumn<int>("prize");
    QTest::addColumn<QPoint>("winnersPoint");
    QTest::addColumn<QPoint>("profitPoint");

    QTest::newRow("losing ticket") << 0 << QPoint(1, 38) << QPoint(1, 0);
    QTest::newRow("$5 ticket") << 5 << QPoint(1, 38) << QPoint(1, 80);
}

void GraphTest::firstSaleDrawsTheFirstSegments()
{
    QFETCH(int, prize);
    QFETCH(QPoint, winnersPoint);
    QFETCH(QPoint, profitPoint);

    TStubwell window;
    // Looks for a seed whose first ticket pays the prize; a $5 ticket comes
    // one draw in forty, so the bound is far out of reach.
    bool found = false;
    for (std::uint64_t seed = 1; seed <= 3000 && !found; ++seed) {
        Button(window, "B_Reset")->click();
        SeedRandomWith(seed);
        Button(window, "B_Buy")->click();
        found = window.Box().PrizesPaid == prize && (prize > 0) == (window.Box().WinnersSold == 1);
    }
    QVERIFY(found);
    QCOMPARE(TicketsSold(window.Box()), 1);

    QCOMPARE(window.WinnersGraph()->current, winnersPoint);
    QCOMPARE(window.ProfitGraph()->current, profitPoint);
    const QString winners = Differences(window.WinnersGraph()->picture,
                                        GraphWithSegments(GraphKind::Winners, {GraphOrigin, winnersPoint}));
    const QString profit = Differences(window.ProfitGraph()->picture,
                                       GraphWithSegments(GraphKind::Profit, {GraphOrigin, profitPoint}));
    QVERIFY2(winners.isEmpty() && profit.isEmpty(),
             qPrintable(QStringLiteral("winners graph: %1\nprofit graph: %2").arg(winners, profit)));
}

void GraphTest::fullBoxPlotsEverySaleFromItsHeights()
{
    // A box whose last winner goes well before the end (about one in eighty),
    // found without the window; its draws give every state the window plots.
    TicketBox replay;
    SaleRecorder recorder(replay);
    std::uint64_t seed = 0;
    int soldAtLastWinner = BoxSize;
    while (soldAtLastWinner > 380 && seed < 5000) {
        ++seed;
        ResetBox(replay);
        recorder.sales.clear();
        SeedRandomWith(seed);
        for (int run = 0; run < 4; ++run)
            BuyTickets(replay, recorder, 100);
        soldAtLastWinner = std::find_if(recorder.sales.begin(), recorder.sales.end(),
                                        [](const Sale& s) { return s.winners == WinnerTotal; })->sold;
    }
    QVERIFY(soldAtLastWinner <= 380);

    TStubwell window;
    NoticeDismisser notices;
    SeedRandomWith(seed);
    for (int run = 0; run < 4; ++run)
        BuyRun(window, 100);
    QCOMPARE(window.Box().TicketsRemaining, 0);
    QVERIFY(replay.TicketCodes == window.Box().TicketCodes);
    QCOMPARE(int(recorder.sales.size()), BoxSize);

    // The expected graphs are the same polylines drawn with DrawLine: this
    // checks the points, whatever the line rule.
    for (const bool winners : {true, false}) {
        TrendGraph expected = CreateGraph(winners ? GraphKind::Winners : GraphKind::Profit);
        for (const QPoint& p : PointsOf(recorder.sales, winners).mid(1))
            LineTo(expected, p);
        const TrendGraph& got = winners ? *window.WinnersGraph() : *window.ProfitGraph();
        const QString diff = Differences(got.picture, expected.picture);
        QVERIFY2(diff.isEmpty(), qPrintable(QString(winners ? "winners: " : "profit: ") + diff));
    }
    QCOMPARE(window.WinnersGraph()->current, QPoint(400, 80));
    QCOMPARE(window.ProfitGraph()->current, QPoint(400, 70));

    // With every winner gone the winners line runs along the bottom; its end
    // pixel is left to the axis.
    const QImage& picture = window.WinnersGraph()->picture;
    for (int x = soldAtLastWinner + 1; x < 400; ++x)
        for (int y = 0; y < picture.height(); ++y) {
            const bool red = (picture.pixel(x, y) & 0xffffff) == (Red & 0xffffff);
            QVERIFY2(red == (y == 80), qPrintable(QStringLiteral("(%1,%2) after the last winner at %3")
                                                      .arg(x).arg(y).arg(soldAtLastWinner)));
        }
    QCOMPARE(Describe(picture.pixel(400, 80)), Describe(Blue));
}

void GraphTest::fortyOneLosersPutTheProfitPointAtTheTop()
{
    // A box that opens with 41 losers is rare (about one in 37,000); find one
    // without the window, one ticket at a time, giving up at the first winner.
    TicketBox box;
    SaleRecorder quiet(box);
    std::uint64_t seed = 0;
    bool found = false;
    while (!found && seed < 400000) {
        ++seed;
        ResetBox(box);
        SeedRandomWith(seed);
        while (box.WinnersSold == 0 && TicketsSold(box) < 41)
            BuyTickets(box, quiet, 1);
        found = box.WinnersSold == 0;
    }
    QVERIFY(found);

    TStubwell window;
    SeedRandomWith(seed);
    BuyRun(window, 41);
    QCOMPARE(window.Box().WinnersSold, 0);
    QCOMPARE(TicketsSold(window.Box()), 41);
    // 41 * 0.8 / 41 * 100 rounds a hair below 80: the point lies one pixel
    // under the top.
    QCOMPARE(window.ProfitGraph()->current, QPoint(41, 1));
}

QTEST_MAIN(GraphTest)
#include "graph_test.moc"

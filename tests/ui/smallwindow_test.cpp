/*
 * Checks the main window while it is smaller than its layout: where it opens, when scroll bars
 * show, and how widgets, painting, Tab and the wheel follow the scroll. The opening frame is
 * checked from a table of rectangles alone. The other tests share one TStubwell, which
 * initTestCase builds and activates and init resizes to the layout before each test. Tickets sold
 * by one test stay sold for the next, so pictures are compared within a test, while widget places
 * are recorded once.
 */
#include "core/random.h"
#include "ui/boardpainting.h"
#include "ui/mainform.h"
#include "ui/openingframe.h"

#include <QtTest>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QSlider>
#include <QWheelEvent>

#include <memory>

namespace {

constexpr QSize Layout{787, 570};
constexpr QPoint OpeningPosition{192, 107};
// initTestCase checks this against the Fusion style's real scroll bar width, since expected sizes
// below add or subtract it wherever a bar takes room.
constexpr int Bar = 14;
// Openbox's frame: 1 px sides, a 20 px title bar, a 5 px bottom handle.
constexpr QMargins Openbox{1, 20, 1, 5};

// Only direct children count, so scroll bars inside other widgets are left out. isVisible() is
// false for children of a hidden window, so the window has to be shown first.
QList<QScrollBar*> ShownBars(const QWidget& window)
{
    QList<QScrollBar*> shown;
    for (QScrollBar* bar : window.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (bar->isVisible())
            shown << bar;
    return shown;
}

// Null while that bar is hidden. Callers that use the result unchecked first resize the window so
// that both bars show.
QScrollBar* ShownBar(const QWidget& window, Qt::Orientation orientation)
{
    for (QScrollBar* bar : ShownBars(window))
        if (bar->orientation() == orientation)
            return bar;
    return nullptr;
}

// Where every widget of the layout lies, the bars left out.
QMap<QString, QPoint> LayoutPlaces(const QWidget& window)
{
    QMap<QString, QPoint> places;
    // Child windows are skipped because their pos() is in screen coordinates, not in the window's.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!qobject_cast<QScrollBar*>(child) && !child->isWindow())
            places[child->objectName()] = child->pos();
    return places;
}

// What the window system shows of the window: the offscreen platform grabs
// its backing store, so a region left unpainted shows there as it was.
QImage OnScreen(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// "" when the part of picture inside the window at the layout rectangle
// shows in shot, offset as the window maps the layout.
QString PictureMismatch(const TStubwell& window, const QImage& shot, const QRect& layoutRect, const QImage& picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    const QRect view = window.rect().adjusted(0, 0, -Bar, -Bar);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QPoint at = window.MapFromLayout(layoutRect.topLeft() + QPoint(x, y));
            // Scrolled-out pixels are passed over, so a picture wholly out of view also gives an
            // empty result.
            if (!view.contains(at))
                continue;
            if ((shot.pixel(at) & 0xffffff) != (source.pixel(x, y) & 0xffffff))
                return QStringLiteral("picture pixel (%1,%2) shows wrong at (%3,%4)")
                    .arg(x).arg(y).arg(at.x()).arg(at.y());
        }
    return {};
}

} // namespace

// Qt Test runs the private slots as tests in the order declared, except that initTestCase runs
// first, init before each test and cleanupTestCase last, wherever they stand. A slot ending in
// _data fills the table for its namesake.
class SmallWindowTest : public QObject {
    Q_OBJECT

private slots:
    void openingFrame_data();
    void openingFrame();
    void initTestCase();
    void init();
    void cleanupTestCase();
    void barsOnlyWhileSmaller_data();
    void barsOnlyWhileSmaller();
    void scrollingMovesTheLayout();
    void paintingFollowsTheScroll();
    void growingBackRestoresEveryPixel();
    void tabScrollsToTheFocus();
    void wheelScrolls();

private:
    void ScrollToEnd();

    std::unique_ptr<TStubwell> window_;
    QMap<QString, QPoint> places_;
};

void SmallWindowTest::openingFrame_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("outer");
    // 787 + 1 + 1 by 570 + 20 + 5, which is 789 x 595.
    const QSize framed = Layout.grownBy(Openbox);
    QTest::newRow("room to spare") << QRect(0, 0, 1280, 1024) << Openbox << QRect(OpeningPosition, framed);
    QTest::newRow("exactly room") << QRect(0, 0, 192 + 789, 107 + 595) << Openbox << QRect(OpeningPosition, framed);
    // The frame moves just far enough to fit: 800 - 789 = 11 and 600 - 595 = 5.
    QTest::newRow("800 x 600: moved in") << QRect(0, 0, 800, 600) << Openbox << QRect(QPoint(11, 5), framed);
    QTest::newRow("frame not known yet") << QRect(0, 0, 800, 600) << QMargins() << QRect(13, 30, 787, 570);
    QTest::newRow("a panel above") << QRect(0, 150, 1280, 874) << Openbox << QRect(QPoint(192, 150), framed);
    QTest::newRow("a panel on the left") << QRect(250, 0, 1030, 1024) << Openbox << QRect(QPoint(250, 107), framed);
    QTest::newRow("640 x 480: the whole area") << QRect(0, 0, 640, 480) << Openbox << QRect(0, 0, 640, 480);
    // Too low only: as wide as the layout and the bar beside it.
    QTest::newRow("scale 2 on 1920 x 1080") << QRect(0, 0, 960, 540) << Openbox
                                           << QRect(960 - 789 - Bar, 0, 789 + Bar, 540);
    // 789 does not fit into 700, so the width is cut and the height gains a bar: 595 + 14 = 609,
    // which still fits below y 107.
    QTest::newRow("too narrow only") << QRect(0, 0, 700, 1024) << Openbox << QRect(0, 107, 700, 595 + Bar);
    // Only 5 pixels are lacking (595 - 590), yet the width gains the bar's full 14.
    QTest::newRow("too low by less than a bar") << QRect(0, 0, 1280, 590) << Openbox
                                               << QRect(192, 0, 789 + Bar, 590);
}

void SmallWindowTest::openingFrame()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QRect, outer);
    QCOMPARE(OpeningFrame(available, frame, OpeningPosition, Layout, Bar), outer);
}

void SmallWindowTest::initTestCase()
{
    // Set before the window is built, so that its metrics and pixels do not depend on the
    // desktop's style.
    QApplication::setStyle(QStringLiteral("Fusion"));
    window_ = std::make_unique<TStubwell>();
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent), Bar);
    // Sold and unsold tickets, and graph lines, so that an offset shows.
    SeedRandomWith(7);
    window_->findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(50);
    window_->findChild<QPushButton*>(QStringLiteral("B_Buy"))->click();
    QCOMPARE(window_->size(), Layout);
    places_ = LayoutPlaces(*window_);
}

void SmallWindowTest::init()
{
    // Also runs before each data row. Back at full size, the window drops any scrolling a former
    // test left.
    window_->resize(Layout);
}

void SmallWindowTest::cleanupTestCase()
{
    window_.reset();
}

void SmallWindowTest::barsOnlyWhileSmaller_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("down");
    QTest::newRow("the layout's size") << Layout << false << false;
    QTest::newRow("bigger") << QSize(1000, 700) << false << false;
    QTest::newRow("narrower") << QSize(700, 700) << true << false;
    QTest::newRow("lower") << QSize(1000, 500) << false << true;
    QTest::newRow("both") << QSize(600, 400) << true << true;
    // One pixel too narrow brings the bar across, which leaves 583 - 14 = 569 of the 570 rows
    // needed, so the bar down shows too.
    QTest::newRow("narrower, so too low for the bar") << QSize(786, 570 + Bar - 1) << true << true;
    // Here 584 - 14 = 570 is just enough.
    QTest::newRow("narrower, room for the bar") << QSize(786, 570 + Bar) << true << false;
}

void SmallWindowTest::barsOnlyWhileSmaller()
{
    QFETCH(QSize, size);
    QFETCH(bool, across);
    QFETCH(bool, down);
    window_->resize(size);
    QCOMPARE(bool(ShownBar(*window_, Qt::Horizontal)), across);
    QCOMPARE(bool(ShownBar(*window_, Qt::Vertical)), down);
    // The bars lie along the edges, in front of everything.
    for (QScrollBar* bar : ShownBars(*window_)) {
        QVERIFY(window_->rect().contains(bar->geometry()));
        // childAt() gives the topmost child, so a widget lying over the bar would be found
        // instead.
        QCOMPARE(window_->childAt(bar->geometry().center()), bar);
        QCOMPARE(bar->focusPolicy(), Qt::NoFocus);
    }
}

// At 600 x 400 both bars show, so neither lookup is null. Tests read positions right after this
// call, so the layout has to move within setValue() itself, not on a later event.
void SmallWindowTest::ScrollToEnd()
{
    window_->resize(600, 400);
    ShownBar(*window_, Qt::Horizontal)->setValue(ShownBar(*window_, Qt::Horizontal)->maximum());
    ShownBar(*window_, Qt::Vertical)->setValue(ShownBar(*window_, Qt::Vertical)->maximum());
}

// Scrolled to the end, the layout's bottom-right corner meets the bars.
void SmallWindowTest::scrollingMovesTheLayout()
{
    ScrollToEnd();
    const QPoint origin = window_->MapFromLayout({});
    // 586 - 787 = -201 across and 386 - 570 = -184 down.
    QCOMPARE(origin, QPoint(600 - Bar - 787, 400 - Bar - 570));
    for (auto [name, place] : places_.asKeyValueRange()) {
        const QWidget* child = window_->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        QCOMPARE(child->pos(), place + origin);
    }
    const QRect close = window_->findChild<QWidget*>(QStringLiteral("B_Close"))->geometry();
    QVERIFY(QRect(0, 0, 600 - Bar, 400 - Bar).contains(close));
}

// The board and graphs are painted where the widgets moved to, also when a
// sale repaints them alone.
void SmallWindowTest::paintingFollowsTheScroll()
{
    window_->resize(600, 400);
    ShownBar(*window_, Qt::Vertical)->setValue(150);
    ShownBar(*window_, Qt::Horizontal)->setValue(3);
    // Lets the repaint for the scrolling finish, so that the sale's own painting is what lands on
    // top of it.
    QTest::qWait(50);
    window_->findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(20);
    window_->findChild<QPushButton*>(QStringLiteral("B_Buy"))->click();
    // Taken as soon as click() returns, so the sale's pixels have to be on the window by then.
    const QImage shot = OnScreen(*window_);
    QCOMPARE(shot.size(), window_->size());
    const std::pair<QRect, const QImage*> pictures[] = {
        {WinnersGraphRect, &window_->WinnersGraph()->picture},
        {ProfitGraphRect, &window_->ProfitGraph()->picture},
    };
    for (const auto& [rect, picture] : pictures) {
        const QString mismatch = PictureMismatch(*window_, shot, rect, *picture);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
    // The board as the whole window paints it, now shifted.
    const QImage painted = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect visibleBoard = QRect(window_->MapFromLayout(BoardRect.topLeft()), BoardRect.size())
                                   & QRect(0, 0, 600 - Bar, 400 - Bar);
    QVERIFY(!visibleBoard.isEmpty());
    // grab() paints the whole window afresh, so a leftover from before the scroll or the sale
    // would differ here.
    QCOMPARE(shot.copy(visibleBoard), painted.copy(visibleBoard));
}

void SmallWindowTest::growingBackRestoresEveryPixel()
{
    const QImage before = window_->grab().toImage();
    ScrollToEnd();
    window_->resize(Layout);
    QVERIFY(ShownBars(*window_).isEmpty());
    QCOMPARE(window_->MapFromLayout({}), QPoint());
    QCOMPARE(LayoutPlaces(*window_), places_);
    QCOMPARE(window_->grab().toImage(), before);
}

// Tab to a control out of view brings it into view.
void SmallWindowTest::tabScrollsToTheFocus()
{
    window_->resize(600, 400);
    auto* reset = window_->findChild<QWidget*>(QStringLiteral("B_Reset"));
    auto* close = window_->findChild<QWidget*>(QStringLiteral("B_Close"));
    reset->setFocus();
    QTest::keyClick(reset, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), close);
    QVERIFY(QRect(0, 0, 600 - Bar, 400 - Bar).contains(close->geometry()));
    QTest::keyClick(close, Qt::Key_Tab);
    auto* track = window_->findChild<QWidget*>(QStringLiteral("TrackBar1"));
    QCOMPARE(QApplication::focusWidget(), track);
    // Only the left edge has to be in view; nothing is asked of the right one.
    QVERIFY(QRect(0, 0, 600 - Bar, 400 - Bar).contains(track->geometry().topLeft()));
    QVERIFY(QRect(0, 0, 600 - Bar, 400 - Bar).contains(track->geometry().bottomLeft()));
}

// The wheel over the window (a label passes it on) scrolls down, or across
// where only that bar shows.
void SmallWindowTest::wheelScrolls()
{
    // Sends one notch towards the user (120 eighths of a degree) straight to the window, near its
    // top-left corner.
    auto turn = [this] {
        const QPointF at(5, 5);
        QWheelEvent wheel(at, window_->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(window_.get(), &wheel);
    };
    window_->resize(1000, 400);
    turn();
    QVERIFY(window_->MapFromLayout({}).y() < 0);
    QCOMPARE(window_->MapFromLayout({}).x(), 0);
    window_->resize(600, 700);
    // The height fits again, so the earlier scroll down must be gone.
    QCOMPARE(window_->MapFromLayout({}), QPoint());
    turn();
    QVERIFY(window_->MapFromLayout({}).x() < 0);
    window_->resize(Layout);
    turn();
    QCOMPARE(window_->MapFromLayout({}), QPoint());
}

QTEST_MAIN(SmallWindowTest)
#include "smallwindow_test.moc"

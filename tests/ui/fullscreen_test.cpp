// The window in full screen on a 2560 x 1440 screen: F11 and Esc, what it
// draws at the scale, the mouse on the scaled controls, and the window it
// returns to.

#include "core/purchase.h"
#include "front/layout.h"
#include "front/screenfit.h"
#include "ui/boardpainting.h"
#include "ui/glyphbutton.h"
#include "ui/mainform.h"
#include "ui/pictures.h"

#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>

#include <memory>

namespace {

// The layout's rectangles hold left, top, width and height, the order QRect's constructor takes,
// so the fields pass straight through without turning right or bottom edges into sizes.
QRect ToQRect(const Rect& r)
{
    return {r.left, r.top, r.width, r.height};
}

// Reads the window back from the screen instead of rendering it again, so the tests see what was
// really painted, including anything a partial repaint left behind. RGB32 gives every grab one
// format to compare in.
QImage OnScreen(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The expected pictures come from FilledPixmap, so a comparison shows that the screen holds what
// that scaling gives at the wanted size; it doesn't judge the scaling itself.
QImage Filled(const QImage& picture, QSize size)
{
    return FilledPixmap(picture, size, 1).toImage().convertToFormat(QImage::Format_RGB32);
}

// The first pixel where two pictures differ, or "" where they do not.
QString Difference(const QImage& shown, const QImage& expected)
{
    // Sizes are settled first, because the loops run over shown's size and read expected at the
    // same coordinates. Two empty images count as equal.
    if (shown.size() != expected.size())
        return QStringLiteral("%1x%2, not %3x%4").arg(shown.width()).arg(shown.height())
            .arg(expected.width()).arg(expected.height());
    // Rows are scanned from the top and the scan stops at the first difference. The mask drops the
    // top byte, so only red, green and blue count.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xffffff) != (expected.pixel(x, y) & 0xffffff))
                return QStringLiteral("(%1,%2) is %3, not %4").arg(x).arg(y)
                    .arg(shown.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'));
    return {};
}

} // namespace

// Qt Test runs init() before and cleanup() after each test slot, so every test starts with a new
// window at its own size and no test depends on what another sold or resized. Most tests press
// F11, wait for the state and the geometry, and only then measure or grab.
class FullScreenTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysEnterAndLeave();
    void escapeInANoticeClosesOnlyTheNotice();
    void picturesAreScaledNotStretched();
    void keyboardPlayInFullScreen();
    void salesInFullScreenShowAsAFreshScaling();
    void mouseOnScaledControls();
    void maximisedWithoutF11MovesNothing();

private:
    // The key goes to the window itself, whichever control has the focus. The change of state may
    // arrive later, so callers follow this with a QTRY check.
    void PressF11() { QTest::keyClick(window_.get(), Qt::Key_F11); }
    // Maps with the window's fit at the moment of the call: the same area gives different
    // rectangles before and after F11.
    QRect Place(const Rect& area) const { return window_->MapAreaFromLayout(ToQRect(area)); }

    std::unique_ptr<TStubwell> window_;
};

void FullScreenTest::init()
{
    // The style is set before the window is built, so its controls are made under it and look the
    // same whatever the desktop's default.
    QApplication::setStyle(QStringLiteral("Fusion"));
    window_ = std::make_unique<TStubwell>();
    window_->show();
    // Being exposed would not be enough here: the key and focus checks need the window to be
    // active.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void FullScreenTest::cleanup()
{
    window_.reset();
}

void FullScreenTest::keysEnterAndLeave()
{
    const QRect before = window_->geometry();
    const QImage shownBefore = OnScreen(*window_);
    // Esc outside full screen does nothing.
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    QCOMPARE(window_->geometry(), before);

    // Both keys must leave full screen. The second pass also enters again from a window that has
    // been restored once.
    for (const Qt::Key leave : {Qt::Key_F11, Qt::Key_Escape}) {
        PressF11();
        QTRY_VERIFY(window_->isFullScreen());
        QTRY_COMPARE(window_->geometry(), window_->screen()->geometry());
        // The height sets the scale: 1440 / 570 is about 2.53, while the width would allow 2560 /
        // 787, about 3.25. The spare room is therefore only at the sides, which is why the board
        // below starts at y = 0.
        const double scale = 1440.0 / 570;
        QCOMPARE(window_->Fit().scale, scale);
        // (2560 - 787 s) / 2 = 285.9
        QCOMPARE(window_->Fit().deviceLeft, 285);
        QCOMPARE(Place(BoardArea), QRect(285, 0, 808, 808));
        auto* buy = window_->findChild<QWidget*>(QStringLiteral("B_Buy"));
        QCOMPARE(buy->geometry(), Place(BuyControl.area));
        QCOMPARE(buy->font().pixelSize(), ScaledEdge(WindowFontPixels, scale));

        QTest::keyClick(window_.get(), leave);
        QTRY_VERIFY(!window_->isFullScreen());
        QTRY_COMPARE(window_->geometry(), before);
        // A default ScreenFit stands for the window at its own size, so nothing of the enlarged
        // layout may remain after leaving.
        QCOMPARE(window_->Fit(), ScreenFit{});
        QTRY_COMPARE(Difference(OnScreen(*window_), shownBefore), QString());
    }
}

void FullScreenTest::escapeInANoticeClosesOnlyTheNotice()
{
    PressF11();
    QTRY_VERIFY(window_->isFullScreen());
    bool closed = false;
    // Queued before the notice opens, because the lambda has to run in the notice's own event loop
    // while ShowNotice has not yet returned. A failed QVERIFY in it leaves only the lambda, so
    // closed stays false and the check after the notice fails too.
    QTimer::singleShot(0, this, [&] {
        QWidget* notice = QApplication::activeModalWidget();
        QVERIFY(notice);
        QTest::keyClick(notice, Qt::Key_Escape);
        closed = !notice->isVisible();
    });
    window_->ShowNotice("A notice in full screen");
    QVERIFY(closed);
    QVERIFY(window_->isFullScreen());
}

void FullScreenTest::picturesAreScaledNotStretched()
{
    QTest::mouseClick(window_->findChild<QWidget*>(QStringLiteral("B_Buy")), Qt::LeftButton);
    QCOMPARE(TicketsSold(window_->Box()), 1);
    // Taken before F11, while the board is still shown at its own size; this grab is the source
    // that the enlarged board is compared with.
    const QImage board = OnScreen(*window_).copy(window_->MapAreaFromLayout(BoardRect));
    PressF11();
    QTRY_VERIFY(window_->isFullScreen());
    QTRY_COMPARE(window_->geometry(), window_->screen()->geometry());
    // The screen is grabbed once below, without retries, so pending paint events are handled
    // first.
    QApplication::processEvents();
    const QImage shown = OnScreen(*window_);

    struct Case {
        const char* name;
        QRect area;
        QImage picture;
    };
    const Case cases[] = {
        {"board", BoardRect, board},
        {"winners graph", WinnersGraphRect, window_->WinnersGraph()->picture},
        {"profit graph", ProfitGraphRect, window_->ProfitGraph()->picture},
        {"poster", QRect(ToQRect(PayoutImage.area).topLeft(), PayoutPicture().size()), PayoutPicture()},
        {"logo", QRect(ToQRect(LogoImage.area).topLeft(), LogoPicture().size()), LogoPicture()},
    };
    // Bye! lies over the logo's lower right corner.
    const int byeTop = window_->MapAreaFromLayout(ToQRect(CloseControl.area)).top();
    for (const Case& c : cases) {
        QRect place = window_->MapAreaFromLayout(c.area);
        // QRect::bottom() is the last row inside the rectangle, so a picture reaching the button's
        // top row is cut to end one row above it.
        if (place.bottom() >= byeTop)
            place.setBottom(byeTop - 1);
        // The picture is scaled to its full place and only then cut to the compared part; scaling
        // it to the shortened place would give other pixels.
        const QImage expected = Filled(c.picture, window_->MapAreaFromLayout(c.area).size()).copy(QRect(QPoint(), place.size()));
        const QString difference = Difference(shown.copy(place), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), difference)));
    }

    // A glyph, at its scaled side beside its caption.
    auto* reset = window_->findChild<GlyphButton*>(QStringLiteral("B_Reset"));
    const QImage glyph = GlyphPicture(Glyph::Reset).toImage();
    const int side = ScaledEdge(glyph.width(), window_->Fit().scale);
    // GlyphOrigin() is relative to the button, while the grab starts at the window's corner, hence
    // mapTo().
    const QRect glyphPlace(reset->mapTo(window_.get(), reset->GlyphOrigin()), QSize(side, side));
    const QImage bevel = shown.copy(glyphPlace);
    // Its transparent pixels show the bevel: compare where it is opaque.
    QImage filled(QSize(side, side), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the glyph is painted with its
    // transparency.
    filled.fill(Qt::transparent);
    {
        // The painter has its own block so that it has finished with the image before the pixels
        // are read.
        QPainter painter(&filled);
        ScaledPicture().PaintFilling(painter, filled.rect(), glyph);
    }
    int opaque = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (qAlpha(filled.pixel(x, y)) == 255) {
                ++opaque;
                QCOMPARE(bevel.pixel(x, y) & 0xffffff, filled.pixel(x, y) & 0xffffff);
            }
    // Guards against a glyph with next to no opaque pixels, which would pass the loop unchecked.
    // At a side of 40, for example, more than 200 of the 1600 pixels must have been compared.
    QVERIFY(opaque > side * side / 8);
}

// Play by keys alone in full screen: the track bar, Buy by Space, Reset and
// Bye! by their letters, the farewell enlarged like the layout.
void FullScreenTest::keyboardPlayInFullScreen()
{
    PressF11();
    QTRY_VERIFY(window_->isFullScreen());
    QTRY_COMPARE(window_->geometry(), window_->screen()->geometry());
    auto* trackBar = window_->findChild<QSlider*>(QStringLiteral("TrackBar1"));
    // Nothing has been clicked, so this is the focus the window starts with; the Tab below relies
    // on it to reach Buy.
    QCOMPARE(QApplication::focusWidget(), trackBar);
    QTest::keyClick(trackBar, Qt::Key_End);
    QCOMPARE(trackBar->value(), 100);
    QTest::keyClick(trackBar, Qt::Key_Tab);
    auto* buy = window_->findChild<QPushButton*>(QStringLiteral("B_Buy"));
    QCOMPARE(QApplication::focusWidget(), buy);
    QCOMPARE(buy->text(), QStringLiteral("Buy 100 tickets."));
    QTest::keyClick(buy, Qt::Key_Space);
    QCOMPARE(TicketsSold(window_->Box()), 100);
    // Sent to Buy, which has the focus, so the letter must reach Reset from another control and
    // without Alt.
    QTest::keyClick(buy, Qt::Key_R);
    QCOMPARE(TicketsSold(window_->Box()), 0);
    QVERIFY(window_->isFullScreen());

    int farewellPixels = 0;
    // Set up before B is pressed, since the key click does not return while the farewell is open.
    // If no message box comes up, farewellPixels stays 0 and the comparison fails.
    QTimer::singleShot(0, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // QFontInfo gives a size in pixels even for a font set in points, where
            // QFont::pixelSize() would return -1.
            farewellPixels = QFontInfo(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->font()).pixelSize();
            box->accept();
        }
    });
    QTest::keyClick(buy, Qt::Key_B);
    QCOMPARE(farewellPixels, ScaledEdge(QFontInfo(QMessageBox().font()).pixelSize(), window_->Fit().scale));
    QVERIFY(!window_->isVisible());
}

// Each sale works out only the device pixels over what it changed; after
// runs that changed cells far apart and lines across both graphs, the screen
// shows what scaling the pictures anew gives.
void FullScreenTest::salesInFullScreenShowAsAFreshScaling()
{
    PressF11();
    QTRY_VERIFY(window_->isFullScreen());
    QTRY_COMPARE(window_->geometry(), window_->screen()->geometry());
    window_->findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(37);
    auto* buy = window_->findChild<QPushButton*>(QStringLiteral("B_Buy"));
    for (int run = 0; run < 3; ++run)
        buy->click();
    QCOMPARE(TicketsSold(window_->Box()), 3 * 37);
    // A board picture of its own, drawn from the box as it now stands, so it shares no earlier
    // drawing with the one in the window.
    BoardPicture board;
    const QImage shown = OnScreen(*window_);
    const std::pair<QRect, QImage> pictures[] = {
        {BoardRect, board.Sync(window_->Box())},
        {WinnersGraphRect, window_->WinnersGraph()->picture},
        {ProfitGraphRect, window_->ProfitGraph()->picture},
    };
    for (const auto& [area, picture] : pictures) {
        const QRect place = window_->MapAreaFromLayout(area);
        QVERIFY2(Difference(shown.copy(place), Filled(picture, place.size())).isEmpty(),
                 qPrintable(QStringLiteral("%1,%2: %3").arg(area.x()).arg(area.y())
                                .arg(Difference(shown.copy(place), Filled(picture, place.size())))));
    }
}

void FullScreenTest::mouseOnScaledControls()
{
    PressF11();
    QTRY_VERIFY(window_->isFullScreen());
    QTRY_COMPARE(window_->geometry(), window_->screen()->geometry());
    // Where the button lay at the window's own size: nothing.
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, ToQRect(BuyControl.area).center());
    QCOMPARE(TicketsSold(window_->Box()), 0);

    auto* trackBar = window_->findChild<QSlider*>(QStringLiteral("TrackBar1"));
    const double scale = window_->Fit().scale;
    // The thumb at 1 lies at the left of its travel; dragged to the middle
    // of the track bar, it stands near 50.
    const QPoint thumb(ScaledEdge(1 + 10, scale), trackBar->height() / 2);
    QTest::mousePress(trackBar, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(trackBar, QPoint(trackBar->width() / 2, thumb.y()));
    QTest::mouseRelease(trackBar, Qt::LeftButton, {}, QPoint(trackBar->width() / 2, thumb.y()));
    QVERIFY2(qAbs(trackBar->value() - 50) <= 1, qPrintable(QString::number(trackBar->value())));

    auto* buy = window_->findChild<QWidget*>(QStringLiteral("B_Buy"));
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, buy->geometry().center());
    // Compared with the track bar's own value, because the drag may have ended at 49, 50 or 51.
    QCOMPARE(TicketsSold(window_->Box()), trackBar->value());
}

void FullScreenTest::maximisedWithoutF11MovesNothing()
{
    const QImage before = OnScreen(*window_).copy(0, 0, ClientWidth, ClientHeight);
    window_->showMaximized();
    // Waits for the width itself, so that the new size has arrived before the fit and the picture
    // are checked.
    QTRY_VERIFY(window_->width() > 2 * ClientWidth);
    // Only F11 scales the layout: in a maximised window it keeps its size and stays in the upper
    // left corner, where the grabs are cut.
    QCOMPARE(window_->Fit(), ScreenFit{});
    QTRY_COMPARE(Difference(OnScreen(*window_).copy(0, 0, ClientWidth, ClientHeight), before), QString());

    // Full screen from a maximised window returns to it, maximised.
    const QRect maximised = window_->geometry();
    PressF11();
    QTRY_VERIFY(window_->isFullScreen());
    PressF11();
    // Both are asked because Qt keeps the maximised and full screen states as separate flags, and
    // a window can carry the two at once.
    QTRY_VERIFY(window_->isMaximized() && !window_->isFullScreen());
    QTRY_COMPARE(window_->geometry(), maximised);
    QTRY_COMPARE(Difference(OnScreen(*window_).copy(0, 0, ClientWidth, ClientHeight), before), QString());
}

// Supplies main() with a QApplication and runs the private slots. The moc file included after it
// is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(FullScreenTest)
#include "fullscreen_test.moc"

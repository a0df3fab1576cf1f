// The window at a fractional scale (QT_SCALE_FACTOR 1.25, 1.5 or 1.75, set
// by CTest): the pictures must not come out in uneven blocks of 1 and 2
// device pixels, but with every stroke equally wide and heavy.

#include "core/random.h"
#include "ui/boardpainting.h"
#include "ui/glyphbutton.h"
#include "ui/mainform.h"
#include "ui/pictures.h"

#include <QtTest>

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

#include <cmath>
#include <memory>

namespace {

// The scale as a fraction up / down: 1.25 is 5 / 4.
struct Fraction {
    int up = 0, down = 0;
};

Fraction AsFraction(qreal scale)
{
    for (int down = 1; down <= 16; ++down) {
        const double up = scale * down;
        if (std::abs(up - std::round(up)) < 1e-9)
            return {int(std::round(up)), down};
    }
    return {};
}

// The board as its tickets' pictures make it, cell by cell.
QImage BoardFromBits(const TicketBox& box, const TicketPictures& bits)
{
    QImage board(BoardRect.size(), QImage::Format_RGB32);
    QPainter painter(&board);
    for (int p = 0; p < BoxSize; ++p)
        painter.drawImage(BoardCellOrigin(p), bits[box.TicketCodes[p]]);
    return board;
}

QString Hex(QRgb c) { return QStringLiteral("%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0')); }

// "" when every device pixel of shot that lies wholly over source (placed at
// origin, in logical pixels) shows the mean of source over the area it
// covers. The mean is taken the plain way: the picture enlarged `up` times
// without smoothing, each device pixel then averaging the down × down block
// beneath it. Pixels over transparent parts of source are left out.
QString AreaMeanMismatch(const QImage& shot, QPoint origin, const QImage& source, Fraction f)
{
    const QImage src = source.convertToFormat(QImage::Format_ARGB32);
    const QPoint start = origin * f.up; // the picture's corner in enlarged pixels
    const int firstX = (start.x() + f.down - 1) / f.down, endX = (start.x() + src.width() * f.up) / f.down;
    const int firstY = (start.y() + f.down - 1) / f.down, endY = (start.y() + src.height() * f.up) / f.down;
    const int block = f.down * f.down;
    for (int dy = firstY; dy < endY; ++dy)
        for (int dx = firstX; dx < endX; ++dx) {
            int sum[3] = {0, 0, 0};
            bool opaque = true;
            for (int uy = dy * f.down; uy < (dy + 1) * f.down; ++uy)
                for (int ux = dx * f.down; ux < (dx + 1) * f.down; ++ux) {
                    const QRgb p = src.pixel((ux - start.x()) / f.up, (uy - start.y()) / f.up);
                    opaque = opaque && qAlpha(p) == 255;
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                }
            if (!opaque)
                continue;
            const QRgb want = qRgb((sum[0] + block / 2) / block, (sum[1] + block / 2) / block, (sum[2] + block / 2) / block);
            const QRgb got = shot.pixel(dx, dy);
            if (std::abs(qRed(got) - qRed(want)) > 1 || std::abs(qGreen(got) - qGreen(want)) > 1
                || std::abs(qBlue(got) - qBlue(want)) > 1)
                return QStringLiteral("device pixel (%1,%2) is %3, the mean of the picture over it %4")
                    .arg(dx).arg(dy).arg(Hex(got), Hex(want));
        }
    return {};
}

} // namespace

class FractionalScaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowKeepsItsLayout();
    void figureStrokesKeepOneWeight();
    void picturesShowTheirAreaMeans_data();
    void picturesShowTheirAreaMeans();

private:
    std::unique_ptr<TStubwell> window_;
    qreal scale_ = 0;
    Fraction fraction_;
    QImage shot_;
};

void FractionalScaleTest::initTestCase()
{
    scale_ = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    QVERIFY2(scale_ > 1 && scale_ != std::floor(scale_), "run with QT_SCALE_FACTOR set to a fractional scale");
    fraction_ = AsFraction(scale_);
    QVERIFY(fraction_.up > 0);

    QApplication::setStyle(QStringLiteral("Fusion"));
    window_ = std::make_unique<TStubwell>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Bought after the first paint, so that the board and graphs are brought
    // up to date ticket by ticket, as a user sees them.
    SeedRandomWith(21);
    window_->findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(60);
    window_->findChild<QPushButton*>(QStringLiteral("B_Buy"))->click();
    QCOMPARE(window_->Box().TicketsRemaining, 340);

    const QPixmap grab = window_->grab();
    QCOMPARE(grab.devicePixelRatio(), scale_);
    shot_ = grab.toImage().convertToFormat(QImage::Format_RGB32);
}

void FractionalScaleTest::cleanupTestCase()
{
    window_.reset();
}

void FractionalScaleTest::windowKeepsItsLayout()
{
    QCOMPARE(window_->devicePixelRatio(), scale_);
    QCOMPARE(window_->size(), QSize(787, 570));
    QCOMPARE(shot_.size(), QSize(qRound(787 * scale_), qRound(570 * scale_)));
}

// A figure's stroke one picture pixel wide, with background on either side,
// carries the scale's width of ink across it in every device row, wherever it
// lies: in uneven blocks some strokes would carry 1 device pixel and others 2.
void FractionalScaleTest::figureStrokesKeepOneWeight()
{
    const TicketPictures bits = MakeBits();
    const TicketBox& box = window_->Box();
    int strokes = 0;
    for (int p = 0; p < BoxSize; ++p) {
        const QImage& picture = bits[box.TicketCodes[p]];
        const QPoint cell = BoardCellOrigin(p);
        const QRgb background = picture.pixel(0, 0);
        for (int y = 0; y + 1 < picture.height(); ++y)
            for (int x = 1; x + 1 < picture.width(); ++x) {
                // The same lone pixel in rows y and y + 1: a vertical stroke.
                auto lone = [&](int row) {
                    return picture.pixel(x, row) != background && picture.pixel(x - 1, row) == background
                        && picture.pixel(x + 1, row) == background;
                };
                if (!lone(y) || !lone(y + 1))
                    continue;
                const QRgb figure = picture.pixel(x, y);
                // Ink is measured on the channel where figure and background
                // differ most.
                auto level = [](QRgb c, int channel) { return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c); };
                auto contrast = [&](int channel) { return std::abs(level(figure, channel) - level(background, channel)); };
                int channel = 0;
                for (int c = 1; c < 3; ++c)
                    if (contrast(c) > contrast(channel))
                        channel = c;
                // The device pixels wholly within rows y and y + 1 and
                // columns x - 1 to x + 1: the stroke and its two sides.
                const int top = int(std::ceil((cell.y() + y) * scale_));
                const int bottom = int(std::floor((cell.y() + y + 2) * scale_));
                const int left = int(std::ceil((cell.x() + x - 1) * scale_));
                const int right = int(std::floor((cell.x() + x + 2) * scale_));
                for (int dy = top; dy < bottom; ++dy) {
                    double ink = 0;
                    for (int dx = left; dx < right; ++dx)
                        ink += double(level(shot_.pixel(dx, dy), channel) - level(background, channel))
                            / double(level(figure, channel) - level(background, channel));
                    QVERIFY2(std::abs(ink - scale_) < 0.05,
                             qPrintable(QStringLiteral("the stroke at (%1,%2) of ticket %3 carries %4 device pixels "
                                                       "of ink in device row %5, not %6")
                                            .arg(x).arg(y).arg(p).arg(ink).arg(dy).arg(scale_)));
                    ++strokes;
                }
            }
    }
    QVERIFY(strokes > 400);
}

void FractionalScaleTest::picturesShowTheirAreaMeans_data()
{
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QImage>("source");
    QTest::newRow("board") << BoardRect.topLeft() << BoardFromBits(window_->Box(), MakeBits());
    QTest::newRow("winners graph") << WinnersGraphRect.topLeft() << window_->WinnersGraph()->picture;
    QTest::newRow("profit graph") << ProfitGraphRect.topLeft() << window_->ProfitGraph()->picture;
    const std::pair<const char*, Glyph> buttons[] = {
        {"B_Buy", Glyph::Buy}, {"B_Reset", Glyph::Reset}, {"B_Close", Glyph::Close}};
    for (const auto& [name, glyph] : buttons) {
        const auto* button = window_->findChild<GlyphButton*>(QString::fromLatin1(name));
        QTest::newRow(name) << button->pos() + button->GlyphOrigin() << GlyphPicture(glyph).toImage();
    }
}

void FractionalScaleTest::picturesShowTheirAreaMeans()
{
    QFETCH(QPoint, origin);
    QFETCH(QImage, source);
    QVERIFY(!source.isNull());
    const QString mismatch = AreaMeanMismatch(shot_, origin, source, fraction_);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

QTEST_MAIN(FractionalScaleTest)
#include "fractionalscale_test.moc"

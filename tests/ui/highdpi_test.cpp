#include "core/random.h"
#include "ui/boardpainting.h"
#include "ui/mainform.h"
#include "ui/pictures.h"

#include <QtTest>

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

#include <memory>

namespace {

constexpr int Scale = 2;

// The board as its tickets' pictures make it, cell by cell.
QImage BoardFromBits(const TicketBox& box)
{
    const TicketPictures bits = MakeBits();
    QImage board(BoardRect.size(), QImage::Format_RGB32);
    QPainter painter(&board);
    for (int p = 0; p < BoxSize; ++p)
        painter.drawImage(BoardCellOrigin(p), bits[box.TicketCodes[p]]);
    return board;
}

// "" when every pixel of source shows in shot as a Scale × Scale block of its
// colour, with the source's top-left pixel at origin (logical pixels).
QString BlockMismatch(const QImage& shot, QPoint origin, const QImage& source)
{
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb want = src.pixel(x, y) & 0xffffff;
            for (int dy = 0; dy < Scale; ++dy)
                for (int dx = 0; dx < Scale; ++dx) {
                    const QPoint at = Scale * (origin + QPoint(x, y)) + QPoint(dx, dy);
                    const QRgb got = shot.pixel(at) & 0xffffff;
                    if (got != want)
                        return QStringLiteral("source pixel (%1,%2) is %3 but device pixel (%4,%5) is %6")
                            .arg(x).arg(y).arg(want, 6, 16, QLatin1Char('0'))
                            .arg(at.x()).arg(at.y()).arg(got, 6, 16, QLatin1Char('0'));
                }
        }
    return {};
}

} // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { qputenv("QT_SCALE_FACTOR", QByteArray::number(Scale)); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowKeepsItsLayout();
    void picturesScaleToSharpBlocks_data();
    void picturesScaleToSharpBlocks();

private:
    std::unique_ptr<TStubwell> window_;
    QImage shot_;
};

void HighDpiTest::initTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    window_ = std::make_unique<TStubwell>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Sold and unsold tickets, and graph lines that rise and fall.
    SeedRandomWith(21);
    window_->findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(60);
    window_->findChild<QPushButton*>(QStringLiteral("B_Buy"))->click();
    QCOMPARE(window_->Box().TicketsRemaining, 340);

    const QPixmap grab = window_->grab();
    QCOMPARE(grab.devicePixelRatio(), qreal(Scale));
    shot_ = grab.toImage().convertToFormat(QImage::Format_RGB32);
}

void HighDpiTest::cleanupTestCase()
{
    window_.reset();
}

// Everything is laid out in the same logical pixels, so it all scales by the
// same factor.
void HighDpiTest::windowKeepsItsLayout()
{
    QCOMPARE(window_->devicePixelRatio(), qreal(Scale));
    QCOMPARE(window_->size(), QSize(787, 570));
    QCOMPARE(shot_.size(), Scale * QSize(787, 570));
    const std::pair<const char*, QRect> placed[] = {
        {"TrackBar1", {525, 24, 254, 45}},
        {"B_Buy", {527, 72, 129, 49}},
        {"B_Close", {704, 544, 75, 25}},
        {"L_Sold", {652, 180, 0, 18}},
    };
    for (const auto& [name, rect] : placed) {
        QWidget* w = window_->findChild<QWidget*>(QString::fromLatin1(name));
        QCOMPARE(w->pos(), rect.topLeft());
        QCOMPARE(w->height(), rect.height());
        QCOMPARE(w->grab().size(), Scale * w->size());
    }
}

void HighDpiTest::picturesScaleToSharpBlocks_data()
{
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QImage>("source");
    QTest::newRow("board") << BoardRect.topLeft() << BoardFromBits(window_->Box());
    QTest::newRow("winners graph") << WinnersGraphRect.topLeft() << window_->WinnersGraph()->picture;
    QTest::newRow("profit graph") << ProfitGraphRect.topLeft() << window_->ProfitGraph()->picture;
}

// No smoothing: each source pixel of the 16 × 16 tickets and of the graphs
// becomes an exact block, with no blended colours at its edges.
void HighDpiTest::picturesScaleToSharpBlocks()
{
    QFETCH(QPoint, origin);
    QFETCH(QImage, source);
    QVERIFY(!source.isNull());
    const QString mismatch = BlockMismatch(shot_, origin, source);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

QTEST_MAIN(HighDpiTest)
#include "highdpi_test.moc"

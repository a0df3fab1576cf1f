// The page's pictures and empty graphs, as stubwell_webassets wrote them into
// the build tree, against what the window itself shows, in every language.
#include "front/emptygraphs.h"
#include "front/layout.h"
#include "ui/boardpainting.h"
#include "ui/pictures.h"

#include "core/catalogue.h"

#include <QtTest>

#include <QDir>
#include <QImage>

#include <array>

namespace {

// The build defines the macro as a string literal, which the compiler joins with the folder name
// after it.
const QDir Written(QStringLiteral(STUBWELL_WEBASSETS_DIR "/pictures"));

// The first pixel that differs, as text, or nothing when the pictures agree.
QString Difference(const QImage& got, const QImage& expected)
{
    // Checked first, because the loops below read both images within the bounds of one.
    if (got.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(got.width()).arg(got.height()).arg(expected.width()).arg(expected.height());
    // One common format makes pixel values comparable and keeps alpha, so a difference in
    // transparency alone counts too.
    const QImage a = got.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel %1,%2 is #%3, expected #%4")
                    .arg(x).arg(y).arg(a.pixel(x, y), 8, 16, QLatin1Char('0')).arg(b.pixel(x, y), 8, 16, QLatin1Char('0'));
    return {};
}

// Switches the program-wide language for a scope. A failing QCOMPARE or QVERIFY returns from the
// test at once, and the destructor then still puts English back for the next row. It has to be a
// named object: a temporary would switch back straight away.
struct InLanguage {
    explicit InLanguage(const QString& code) { SetLanguage(code.toStdString()); }
    ~InLanguage() { SetLanguage("en"); }
};

} // namespace

class WebAssetsTest : public QObject {
    Q_OBJECT

private slots:
    void emptyGraphsAreTheWindowsOwn_data();
    void emptyGraphsAreTheWindowsOwn();
    void picturesAreTheWindowsOwn_data();
    void picturesAreTheWindowsOwn();
    void glyphsAreAsLargeAsTheLayoutSays();
    void iconsComeAtEverySize();
};

void WebAssetsTest::emptyGraphsAreTheWindowsOwn_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<QString>("code");
    for (int i = 0; i < LanguageCount(); ++i) {
        const QString code = QString::fromLatin1(LanguageCode(i).data(), qsizetype(LanguageCode(i).size()));
        QTest::addRow("winners %s", qPrintable(code)) << GraphKind::Winners << code;
        QTest::addRow("profit %s", qPrintable(code)) << GraphKind::Profit << code;
    }
}

void WebAssetsTest::emptyGraphsAreTheWindowsOwn()
{
    QFETCH(GraphKind, kind);
    QFETCH(QString, code);
    const InLanguage language(code);
    const Pixels graph = EmptyGraph(kind);
    // The image below takes the buffer on the strength of width and height, so the count has to be
    // right before it is read.
    QCOMPARE(graph.pixels.size(), std::size_t(graph.width) * std::size_t(graph.height));
    // The image only points into graph.pixels, so graph has to live as long as got. Four bytes a
    // pixel leave no padding between rows.
    const QImage got(reinterpret_cast<const uchar*>(graph.pixels.data()), graph.width, graph.height, QImage::Format_RGB32);
    const QString difference = Difference(got, CreateGraph(kind).picture);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void WebAssetsTest::picturesAreTheWindowsOwn_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("code");
    // Index into the array that picturesAreTheWindowsOwn builds, so the numbers here and the order
    // there go together.
    QTest::addColumn<int>("picture");
    for (int i = 0; i < LanguageCount(); ++i) {
        const QString code = QString::fromLatin1(LanguageCode(i).data(), qsizetype(LanguageCode(i).size()));
        // The first language has no suffix: payout.png for it, payout-fr.png for a code of fr.
        const QString suffix = i == 0 ? QString() : QLatin1Char('-') + code;
        QTest::addRow("payout %s", qPrintable(code)) << QStringLiteral("payout%1.png").arg(suffix) << code << 0;
        QTest::addRow("logo %s", qPrintable(code)) << QStringLiteral("logo%1.png").arg(suffix) << code << 1;
    }
    QTest::newRow("buy") << "buy.png" << "en" << 2;
    QTest::newRow("reset") << "reset.png" << "en" << 3;
    QTest::newRow("close") << "close.png" << "en" << 4;
}

void WebAssetsTest::picturesAreTheWindowsOwn()
{
    QFETCH(QString, file);
    QFETCH(QString, code);
    QFETCH(int, picture);
    const InLanguage language(code);
    // All five are drawn for each row, after the language is set, so that any words come out in
    // it.
    const QImage shown = std::array{
        PayoutPicture(), LogoPicture(), GlyphPicture(Glyph::Buy).toImage(), GlyphPicture(Glyph::Reset).toImage(),
        GlyphPicture(Glyph::Close).toImage()}[picture];
    const QImage written(Written.filePath(file));
    // A missing or unreadable file gives a null image; this reports its path rather than a wrong
    // size.
    QVERIFY2(!written.isNull(), qPrintable(Written.filePath(file)));
    const QString difference = Difference(written, shown);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The page gives each glyph its size from the layout, before the file has
// loaded.
void WebAssetsTest::glyphsAreAsLargeAsTheLayoutSays()
{
    for (const auto& [spec, file] : {std::pair(BuyControl, "buy.png"), std::pair(ResetControl, "reset.png"),
             std::pair(CloseControl, "close.png")}) {
        const QImage written(Written.filePath(QLatin1String(file)));
        QCOMPARE(written.size(), QSize(spec.glyphSide, spec.glyphSide));
    }
}

void WebAssetsTest::iconsComeAtEverySize()
{
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QImage icon(Written.filePath(QStringLiteral("icon-%1.png").arg(size)));
        // Also catches a file that did not load, whose size is 0 x 0. QCOMPARE leaves the test
        // then, so the pixels below are read only from a loaded icon.
        QCOMPARE(icon.size(), QSize(size, size));
        // Its corners are clear and its middle is not.
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QVERIFY(qAlpha(icon.pixel(size / 2, size / 2)) > 0);
    }
}

QTEST_MAIN(WebAssetsTest)
#include "webassets_test.moc"

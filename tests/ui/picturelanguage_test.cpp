// The poster and the logo as the program shows them in each language: every
// word drawn into them keeps to its room, clear of its neighbours, and
// nothing else in the picture changes from the English one.
//
// Where a text's ink lies is found as the pixels by which the picture differs
// from the same SVG rendered with that one text left out.
#include "ui/picturetexts.h"
#include "ui/pictures.h"

#include <QtTest>

#include <QFile>
#include <QImage>
#include <QProcess>

#include <QRegularExpression>

#include <optional>
#include <vector>

namespace {

struct Language {
    explicit Language(const char* code) { SetLanguage(code); }
    ~Language() { SetLanguage("en"); }
};

QImage Render(const std::string& svg, QSize size)
{
    QProcess rsvg;
    rsvg.start(QStringLiteral(STUBWELL_RSVG_CONVERT),
               {QStringLiteral("-w"), QString::number(size.width()), QStringLiteral("-h"), QString::number(size.height())});
    rsvg.write(svg.data(), qint64(svg.size()));
    rsvg.closeWriteChannel();
    if (!rsvg.waitForFinished(60000) || rsvg.exitCode() != 0)
        return {};
    return QImage::fromData(rsvg.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

QRect RoomOf(const PictureText& text)
{
    return QRect(QPoint(text.left, text.top), QPoint(text.right, text.bottom));
}

// The smallest rectangle around the pixels where a and b differ, if any.
std::optional<QRect> Differences(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box.isNull() ? std::nullopt : std::optional(box);
}

// The pixels where a and b differ.
struct Mask {
    int width = 0, height = 0;
    std::vector<bool> set;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && set[std::size_t(y * width + x)]; }
};

Mask InkOf(const QImage& a, const QImage& b)
{
    Mask mask{a.width(), a.height(), std::vector<bool>(std::size_t(a.width() * a.height()))};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            mask.set[std::size_t(y * a.width() + x)] = a.pixel(x, y) != b.pixel(x, y);
    return mask;
}

// A pixel of a that is on or next to a pixel of b, if any: two texts that
// touch, with no clear pixel between them.
std::optional<QPoint> Touching(const Mask& a, const Mask& b)
{
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.At(x, y))
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (b.At(x + dx, y + dy))
                            return QPoint(x, y);
    return std::nullopt;
}

// The SVG with the given texts' contents left empty.
std::string WithoutTexts(QString svg, const QStringList& texts)
{
    for (const QString& text : texts)
        svg.replace(QLatin1Char('>') + text.toHtmlEscaped() + QLatin1Char('<'), QStringLiteral("><"));
    return svg.toStdString();
}

QImage WithoutRoom(QImage image, const QRect& room)
{
    for (int y = room.top(); y <= room.bottom(); ++y)
        for (int x = room.left(); x <= room.right(); ++x)
            image.setPixel(x, y, 0xff000000);
    return image;
}

QByteArray ReadSvg(const QString& picture)
{
    QFile source(QStringLiteral(STUBWELL_ASSETS_DIR "/%1.svg").arg(picture));
    return source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
}

QString Show(const QRect& r)
{
    return QStringLiteral("x %1-%2, y %3-%4").arg(r.left()).arg(r.right()).arg(r.top()).arg(r.bottom());
}

} // namespace

class PictureLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void wordsKeepToTheirRooms_data();
    void wordsKeepToTheirRooms();
};

void PictureLanguageTest::wordsKeepToTheirRooms_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("picture");
    for (int i = 0; i < LanguageCount(); ++i) {
        const QString code = QString::fromLatin1(LanguageCode(i).data(), qsizetype(LanguageCode(i).size()));
        for (const char* picture : {"payout", "logo"})
            QTest::addRow("%s %s", qPrintable(code), picture) << code << QString::fromLatin1(picture);
    }
}

void PictureLanguageTest::wordsKeepToTheirRooms()
{
    QFETCH(QString, code);
    QFETCH(QString, picture);
    const QImage english = WordedPicture(qPrintable(picture));
    const Language language(qPrintable(code));
    const QImage shown = WordedPicture(qPrintable(picture));
    QCOMPARE(shown.size(), english.size());

    const QByteArray svg = ReadSvg(picture);
    QVERIFY(!svg.isEmpty());

    struct Drawn {
        QString text;
        QRect room;
        Mask ink;
    };
    std::vector<Drawn> drawn;
    QStringList englishTexts;
    QImage outsideRooms = shown;
    QImage englishOutsideRooms = english;
    for (const PictureText& text : PictureTexts) {
        if (text.picture != picture.toStdString())
            continue;
        const QString name = QString::fromStdString(EnglishOf(text));
        const QString translated = QString::fromStdString(Translated(text));
        englishTexts << name;
        const std::string without = TranslatedSvg(svg.toStdString(), picture.toStdString(), &text);
        QVERIFY2(!without.empty(), qPrintable(name));
        const QImage bare = Render(without, shown.size());
        QVERIFY2(!bare.isNull(), "rsvg-convert failed");
        const QRect room = RoomOf(text);
        for (const Drawn& other : drawn)
            QVERIFY2(!other.room.intersects(room), qPrintable(QStringLiteral("the rooms of \"%1\" and \"%2\" overlap")
                                                                   .arg(other.text, translated)));
        const auto ink = Differences(shown, bare);
        QVERIFY2(ink, qPrintable(QStringLiteral("no ink for \"%1\"").arg(translated)));
        QVERIFY2(room.contains(*ink), qPrintable(QStringLiteral("\"%1\" (%2) lies at %3, outside its room %4")
                                                     .arg(translated, name, Show(*ink), Show(room))));
        // A translation is drawn in its room instead of the English.
        if (translated != name)
            QVERIFY2(Differences(shown.copy(room), english.copy(room)),
                     qPrintable(QStringLiteral("\"%1\" shows as the English").arg(name)));
        drawn.push_back({translated, room, InkOf(shown, bare)});
        outsideRooms = WithoutRoom(outsideRooms, room);
        englishOutsideRooms = WithoutRoom(englishOutsideRooms, room);
    }
    QVERIFY(!drawn.empty());
    // Every amount of the picture is one of its texts, written as the
    // language writes amounts: none keeps a sign the catalogue cannot move.
    const QString unmoved = QString::fromStdString(WithoutTexts(QString::fromUtf8(svg), englishTexts));
    const auto leftover = QRegularExpression(QStringLiteral(">[^<]*\\$[^<]*</text>")).match(unmoved);
    QVERIFY2(!leftover.hasMatch(), qPrintable(QStringLiteral("an amount outside the picture texts: %1").arg(leftover.captured())));
    // Outside the texts' rooms the picture is the English one.
    const auto moved = Differences(outsideRooms, englishOutsideRooms);
    QVERIFY2(!moved, qPrintable(QStringLiteral("the picture differs from the English at %1").arg(moved ? Show(*moved) : QString())));

    // No text touches another, nor the texts that are the same in every
    // language (the counts, the names): the ink of those is
    // what the picture without its words has more than the picture without
    // any text.
    QString noText = QString::fromUtf8(svg);
    noText.replace(QRegularExpression(QStringLiteral(">[^<]*</text>")), QStringLiteral("></text>"));
    const QImage withoutWords = Render(WithoutTexts(QString::fromUtf8(svg), englishTexts), shown.size());
    const QImage withoutAnyText = Render(noText.toStdString(), shown.size());
    QVERIFY(!withoutWords.isNull() && !withoutAnyText.isNull());
    const Mask fixed = InkOf(withoutWords, withoutAnyText);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const auto atFixed = Touching(drawn[i].ink, fixed);
        QVERIFY2(!atFixed, qPrintable(QStringLiteral("\"%1\" touches another text at %2,%3")
                                          .arg(drawn[i].text).arg(atFixed ? atFixed->x() : 0).arg(atFixed ? atFixed->y() : 0)));
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const auto at = Touching(drawn[i].ink, drawn[j].ink);
            QVERIFY2(!at, qPrintable(QStringLiteral("\"%1\" touches \"%2\" at %3,%4")
                                         .arg(drawn[i].text, drawn[j].text).arg(at ? at->x() : 0).arg(at ? at->y() : 0)));
        }
    }
}

QTEST_MAIN(PictureLanguageTest)
#include "picturelanguage_test.moc"

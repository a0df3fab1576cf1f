/*
 * Turns pixel data built into the program into Qt images. Ticket pictures are wrapped from the
 * core's pixel buffers, while the poster, logo and button glyphs all pass through RawPicture,
 * which reads a 12-byte header and uses the rows after it. Worded pictures first pick a path by
 * the current language; glyphs are cut from a sheet and keyed to transparency by colour.
 */
#include "ui/pictures.h"

#include "core/catalogue.h"

#include <QColor>
#include <QResource>
#include <QtEndian>

namespace {

QImage LoadAsset(const char* path)
{
    return RawPicture(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
}

struct GlyphAsset {
    const char* path;
    int states;
};

GlyphAsset AssetOf(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Buy: return {":/assets/buy.raw", 1};
    case Glyph::Reset: return {":/assets/reset.raw", 2};
    case Glyph::Close: return {":/assets/close.raw", 2};
    }
    return {};
}

} // namespace

TicketPictures MakeBits()
{
    const TicketPixels shared = MakeTicketPictures();
    TicketPictures bits;
    for (int code = 0; code < TicketPictureCount; ++code) {
        const Pixels& p = shared[code];
        // This QImage constructor only borrows the buffer; copy() gives each picture its own
        // pixels before shared is destroyed.
        bits[code] = QImage(reinterpret_cast<const uchar*>(p.pixels.data()), p.width, p.height,
                            QImage::Format_RGB32).copy();
    }
    return bits;
}

QImage RawPicture(const QString& path)
{
    const QResource resource(path);
    // The bytes are read as they lie, and data() of a compressed resource would give the
    // compressed stream.
    Q_ASSERT(resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression);
    const uchar* data = resource.data();
    // Words 0, 1 and 2 start at bytes 0, 4 and 8, so the pixels start at byte 12.
    const auto word = [data](int i) { return qFromLittleEndian<quint32>(data + 4 * i); };
    const int width = int(word(0)), height = int(word(1));
    const uchar* pixels = data + 12;
    // Read in place where the pixels are aligned for their type, which
    // resource data need not be; a copy is.
    const QImage inPlace(pixels, width, height, qsizetype(width) * 4, QImage::Format(word(2)));
    // The in-place image owns no pixels: it points into the program's own resource data, which
    // outlives the local QResource.
    return reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0 ? inPlace : inPlace.copy();
}

QImage WordedPicture(const char* name)
{
    // English is the SVG as it is; every other language has its own
    // rendering, with its words.
    const std::string_view language = CurrentLanguage();
    if (language != "en") {
        const QString path = QStringLiteral(":/assets/%1/%2.raw")
            .arg(QLatin1StringView(language.data(), qsizetype(language.size())), QLatin1StringView(name));
        // A language without its own rendering falls through to the English picture.
        if (QResource(path).isValid())
            return RawPicture(path).convertToFormat(QImage::Format_RGB32);
    }
    return RawPicture(QStringLiteral(":/assets/%1.raw").arg(QLatin1StringView(name))).convertToFormat(QImage::Format_RGB32);
}

QImage PayoutPicture() { return WordedPicture("payout"); }
QImage LogoPicture() { return WordedPicture("logo"); }

QImage GlyphSheet(Glyph glyph)
{
    return LoadAsset(AssetOf(glyph).path);
}

QPixmap GlyphPicture(Glyph glyph)
{
    const QImage sheet = GlyphSheet(glyph);
    // A two-state sheet 40 pixels wide would give a side of 20.
    const int side = sheet.width() / AssetOf(glyph).states;
    QImage state = sheet.copy(0, 0, side, sheet.height()).convertToFormat(QImage::Format_ARGB32);
    // Both images are opaque here, so alpha is 255 on each side and the comparison below depends
    // on colour alone.
    const QRgb transparent = sheet.pixel(0, sheet.height() - 1);
    for (int y = 0; y < state.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(state.scanLine(y));
        for (int x = 0; x < state.width(); ++x)
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(state);
}

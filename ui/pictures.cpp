#include "ui/pictures.h"

#include <QColor>
#include <QResource>
#include <QtEndian>

#include <string_view>

namespace {

struct TierFigure {
    QRgb colour;
    int firstRow;
    std::array<std::string_view, 6> rows; // X is the figure, . the background
};

constexpr std::array<TierFigure, 8> Figures{{
    {qRgb(255, 128, 0), 4, {"...X..XX...XX...", "..XX.X..X.X..X..", "...X.X..X.X..X..",
                            "...X.X..X.X..X..", "...X.X..X.X..X..", "...X..XX...XX..."}},
    {qRgb(0, 0, 255), 4, {"....XX...XX.....", "...X..X.X..X....", "......X.X..X....",
                          "....XX..X..X....", "...X....X..X....", "...XXXX..XX....."}},
    {qRgb(0, 64, 128), 4, {"......X.XXX.....", ".....XX.X.......", "......X.XX......",
                           "......X...X.....", "......X...X.....", "......X.XX......"}},
    {qRgb(128, 128, 0), 5, {".....X..XX......", "....XX.X..X.....", ".....X.X..X.....",
                            ".....X.X..X.....", ".....X.X..X.....", ".....X..XX......"}},
    {qRgb(128, 0, 128), 5, {"......XXX.......", "......X.........", "......XX........",
                            "........X.......", "........X.......", "......XX........"}},
    {qRgb(0, 128, 128), 5, {".......XX.......", "......X..X......", ".........X......",
                            ".......XX.......", "......X.........", "......XXXX......"}},
    {qRgb(255, 0, 128), 5, {".......X........", "......XX........", ".......X........",
                            ".......X........", ".......X........", ".......X........"}},
    {qRgb(192, 192, 192), 7, {".....X.XX.X....."}},
}};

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
    TicketPictures bits;
    for (int code = 0; code < TicketPictureCount; ++code) {
        const TierFigure& figure = Figures[code / 2];
        QImage& picture = bits[code];
        picture = QImage(TicketPictureSize, TicketPictureSize, QImage::Format_RGB32);
        picture.fill(code % 2 == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        for (int r = 0; r < int(figure.rows.size()); ++r)
            for (int x = 0; x < int(figure.rows[r].size()); ++x)
                if (figure.rows[r][x] == 'X')
                    picture.setPixel(x, figure.firstRow + r, figure.colour);
    }
    return bits;
}

QImage RawPicture(const QString& path)
{
    const QResource resource(path);
    Q_ASSERT(resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression);
    const uchar* data = resource.data();
    const auto word = [data](int i) { return qFromLittleEndian<quint32>(data + 4 * i); };
    const int width = int(word(0)), height = int(word(1));
    const uchar* pixels = data + 12;
    // Read in place where the pixels are aligned for their type, which
    // resource data need not be; a copy is.
    const QImage inPlace(pixels, width, height, qsizetype(width) * 4, QImage::Format(word(2)));
    return reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0 ? inPlace : inPlace.copy();
}

QImage PayoutPicture() { return LoadAsset(":/assets/payout.raw"); }
QImage LogoPicture() { return LoadAsset(":/assets/logo.raw"); }

QImage GlyphSheet(Glyph glyph)
{
    return LoadAsset(AssetOf(glyph).path);
}

QPixmap GlyphPicture(Glyph glyph)
{
    const QImage sheet = GlyphSheet(glyph);
    const int side = sheet.width() / AssetOf(glyph).states;
    QImage state = sheet.copy(0, 0, side, sheet.height()).convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = sheet.pixel(0, sheet.height() - 1);
    for (int y = 0; y < state.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(state.scanLine(y));
        for (int x = 0; x < state.width(); ++x)
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(state);
}

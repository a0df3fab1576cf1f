#include "ui/boardpainting.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr QRgb GraphBackground = qRgb(100, 200, 100);
constexpr QRgb Green = qRgb(0, 128, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb WindowText = qRgb(0, 0, 0);
constexpr QPoint GraphStart{0, 46};

struct AxisText {
    int x, y;
    const char* text;
};

struct GraphLayout {
    std::vector<AxisText> texts;
    int referenceY;
};

GraphLayout LayoutOf(GraphKind kind)
{
    if (kind == GraphKind::Winners)
        return {{{405, 1, "50%"}, {405, 30, "22%"}, {405, 80, " 0%"}, {0, 80, "0"}, {200, 80, "Games"}, {380, 80, "400"}}, 38};
    return {{{405, 1, "100%"}, {405, 30, "50%"}, {405, 60, "10%"}, {405, 80, " 0%"}, {0, 80, "0"}, {200, 80, "Games"}, {380, 80, "400"}}, 72};
}

QFont AxisFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    // A crisp bitmap-like face keeps the picture to its few colours.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

BoardPicture::BoardPicture(const TicketPictures& bits)
    : bits_(bits), image_(BoardRect.size(), QImage::Format_RGB32)
{
    shown_.fill(-1);
}

const QImage& BoardPicture::Sync(const TicketBox& box)
{
    for (int p = 0; p < BoxSize; ++p) {
        const TicketCode code = box.TicketCodes[p];
        if (code == shown_[p])
            continue;
        shown_[p] = code;
        const QImage& cell = bits_[code];
        const QPoint origin = BoardCellOrigin(p);
        for (int y = 0; y < TicketPictureSize; ++y)
            std::memcpy(image_.scanLine(origin.y() + y) + origin.x() * 4, cell.constScanLine(y), TicketPictureSize * 4);
    }
    return image_;
}

TrendGraph CreateGraph(GraphKind kind)
{
    const GraphLayout layout = LayoutOf(kind);
    QImage picture(WinnersGraphRect.size(), QImage::Format_RGB32);
    picture.fill(GraphBackground);
    {
        QPainter painter(&picture);
        const QFont font = AxisFont();
        const QFontMetrics metrics(font);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(WindowText));
        // The texts go first, on an opaque background, so that the lines cross
        // over them.
        for (const AxisText& t : layout.texts) {
            const QString text = QString::fromLatin1(t.text);
            const QRect cell(t.x, t.y, metrics.horizontalAdvance(text), metrics.height());
            painter.fillRect(cell, QColor::fromRgb(GraphBackground));
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, text);
        }
    }
    DrawLine(picture, {0, layout.referenceY}, {405, layout.referenceY}, Green);
    DrawLine(picture, {0, 80}, {401, 80}, Blue);
    DrawLine(picture, {401, 80}, {401, 0}, Blue);
    return {picture, GraphStart, Red};
}

void DrawLine(QImage& picture, QPoint from, QPoint to, QRgb colour)
{
    // Bresenham over all octants, stopping before the end pixel. Where the
    // line passes exactly halfway between two pixels, the left one (steep
    // lines) or the upper one (shallow lines) is lit, whichever way it runs.
    const int dx = std::abs(to.x() - from.x()), sx = from.x() < to.x() ? 1 : -1;
    const int dy = -std::abs(to.y() - from.y()), sy = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    int x = from.x(), y = from.y();
    const QRect bounds = picture.rect();
    while (x != to.x() || y != to.y()) {
        if (bounds.contains(x, y))
            reinterpret_cast<QRgb*>(picture.scanLine(y))[x] = colour;
        const int twice = 2 * error;
        if (sx > 0 ? twice > dy : twice >= dy) {
            error += dy;
            x += sx;
        }
        if (sy > 0 ? twice < dx : twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void LineTo(TrendGraph& graph, QPoint to)
{
    DrawLine(graph.picture, graph.current, to, graph.lineColour);
    graph.current = to;
}

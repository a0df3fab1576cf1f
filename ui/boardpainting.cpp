/*
 * Connects drawing code that works on plain arrays of 32-bit pixels with Qt's images and painters.
 * The board and the graphs are drawn in logical pixels into an image, and ScaledPicture then
 * carries such an image to the device. There, Show brings the kept device pixels in line with a
 * picture and a placement, and DrawOnDevice paints from them. PaintFilled paints whatever is kept,
 * so a Refresh has to come before it.
 */
#include "ui/boardpainting.h"

#include "front/layout.h"
#include "front/lines.h"
#include "front/screenfit.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <cmath>
#include <cstdint>

namespace {

// The header writes these rectangles as plain numbers, so the build stops if they and the layout's
// areas drift apart.
constexpr bool SameArea(QRect rect, Rect area)
{
    return rect == QRect(area.left, area.top, area.width, area.height);
}
static_assert(SameArea(BoardRect, BoardArea) && SameArea(WinnersGraphRect, WinnersGraphArea)
              && SameArea(ProfitGraphRect, ProfitGraphArea));

QFont AxisFont()
{
    QFont font(QString::fromLatin1(GraphFontFamily.data(), qsizetype(GraphFontFamily.size())));
    font.setPixelSize(GraphFontPixels);
    // A crisp bitmap-like face keeps the picture to its few colours.
    font.setStyleStrategy(QFont::NoAntialias);
    // Qt drops hinting by default at scale factors above 1, which moves the
    // glyphs' pixels: hinted, the picture is the same at every scale.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

bool IsWhole(qreal scale) { return scale == std::floor(scale); }

} // namespace

PixelSpan SpanOf(QImage& image)
{
    // A span carries no row stride, so rows must follow each other without padding: a width of 100
    // needs exactly 400 bytes per line.
    Q_ASSERT(image.depth() == 32 && image.bytesPerLine() == qsizetype(image.width()) * 4);
    // bits() detaches the image first, so drawing through the span leaves other copies of the
    // image as they were.
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height()};
}

// image_ wraps the pixels of board_ without copying them. This relies on board_ being declared
// before image_ and on its buffer staying where it is. A copied object's image would still point
// into the original, hence the deleted copy operations.
BoardPicture::BoardPicture()
    : bits_(MakeTicketPictures()),
      image_(reinterpret_cast<const uchar*>(board_.picture.pixels.data()), BoardWidth, BoardHeight,
             QImage::Format_RGB32)
{
}

const QImage& BoardPicture::Sync(const TicketBox& box)
{
    // The image reads the board's pixels in place.
    SyncBoard(board_, bits_, box);
    return image_;
}

TrendGraph CreateGraph(GraphKind kind)
{
    const GraphLayout layout = LayoutOf(kind);
    QImage picture(GraphWidth, GraphHeight, QImage::Format_RGB32);
    picture.fill(GraphBackground);
    {
        // The inner block ends the painter before the graph lines are written straight into the
        // pixels.
        QPainter painter(&picture);
        const QFont font = AxisFont();
        const QFontMetrics metrics(font);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(GraphTextColour));
        // The texts go first, on an opaque background, so that the lines cross
        // over them.
        for (const AxisText& t : layout.texts) {
            const QString text = QString::fromUtf8(t.text.data(), qsizetype(t.text.size()));
            painter.fillRect(t.x, t.y, metrics.horizontalAdvance(text), metrics.height(), QColor::fromRgb(GraphBackground));
            // From its baseline: a text box would lay the text out again.
            painter.drawText(t.x, t.y + metrics.ascent(), text);
        }
    }
    DrawGraphLines(SpanOf(picture), kind);
    return {picture, {GraphStart.x, GraphStart.y}, GraphLineColour};
}

void DrawLine(QImage& picture, QPoint from, QPoint to, QRgb colour)
{
    DrawLine(SpanOf(picture), {from.x(), from.y()}, {to.x(), to.y()}, colour);
}

void LineTo(TrendGraph& graph, QPoint to)
{
    // As the end pixel is left out, a step from (5,5) to (8,5) colours x 5 to 7, and the next
    // segment colours 8. A joint is thus drawn once, and the latest point stays undrawn until
    // another segment follows.
    DrawLine(graph.picture, graph.current, to, graph.lineColour);
    graph.current = to;
}

void ScaledPicture::Paint(QPainter& painter, qreal scale, QPoint at, const QImage& picture)
{
    if (IsWhole(scale)) {
        painter.drawImage(at, picture);
        return;
    }
    // Both corners go through the painter's full transform, so its offset counts as well as its
    // scale.
    const QTransform toDevice = painter.deviceTransform();
    const QPointF origin = toDevice.map(QPointF(at));
    const QPointF end = toDevice.map(QPointF(at + QPoint(picture.width(), picture.height())));
    Show(picture, PlaceOnDevice(origin.x(), origin.y(), end.x(), end.y(), scale));
    DrawOnDevice(painter, QPoint(scaled_.placement.first.x, scaled_.placement.first.y));
}

void ScaledPicture::PaintFilling(QPainter& painter, const QRect& device, const QImage& picture)
{
    Refresh(device, picture);
    PaintFilled(painter, device);
}

void ScaledPicture::PaintFilled(QPainter& painter, const QRect& device) const
{
    DrawOnDevice(painter, device.topLeft());
}

QRegion ScaledPicture::Refresh(const QRect& device, const QImage& picture)
{
    Show(picture, FillPlacement(device.width(), device.height(), picture.width()));
    QRegion changed;
    for (const Rect& r : scaled_.changed)
        changed += QRect(r.left, r.top, r.width, r.height);
    // The changed rectangles count from the picture's corner: one at (2,3) for a device rectangle
    // at (10,20) is returned at (12,23).
    return changed.translated(device.topLeft());
}

void ScaledPicture::Show(const QImage& picture, const DevicePlacement& placement)
{
    // Premultiplied, so that transparent pixels lend no colour to their
    // neighbours; opaque pictures are so already.
    const QImage source = picture.format() == QImage::Format_RGB32
        ? picture : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Kept pixels mean something else in another format, so they are dropped when it changes. The
    // first call starts from Format_Invalid and so always begins afresh.
    if (source.format() != format_) {
        format_ = source.format();
        scaled_ = {};
    }
    Q_ASSERT(source.bytesPerLine() == qsizetype(source.width()) * 4);
    const PixelView view{reinterpret_cast<const std::uint32_t*>(source.constBits()), source.width(), source.height()};
    ShowScaled(scaled_, view, placement);
}

void ScaledPicture::DrawOnDevice(QPainter& painter, QPoint at) const
{
    const Pixels& device = scaled_.device;
    const QImage deviceImage(reinterpret_cast<const uchar*>(device.pixels.data()), device.width, device.height, format_);
    // The transform and clip below last only until restore, so the caller goes on in its own
    // coordinates.
    painter.save();
    // Straight onto device pixels.
    painter.setWorldTransform(painter.deviceTransform().inverted(), true);
    painter.setClipRect(QRect(at, deviceImage.size()));
    painter.drawImage(at, deviceImage);
    painter.restore();
}

QPixmap FilledPixmap(const QImage& picture, QSize device, qreal deviceRatio)
{
    QImage filled(device, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would show through the picture's transparent
    // parts.
    filled.fill(Qt::transparent);
    {
        QPainter painter(&filled);
        ScaledPicture().PaintFilling(painter, QRect(QPoint(), device), picture);
    }
    // With a ratio of 1.5, a pixmap 48 device pixels wide takes up 32 logical pixels.
    filled.setDevicePixelRatio(deviceRatio);
    return QPixmap::fromImage(filled);
}

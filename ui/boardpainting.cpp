#include "ui/boardpainting.h"

#include "front/layout.h"
#include "front/lines.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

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
    return font;
}

// A source pixel under a device pixel and the share of the device pixel it
// covers.
struct Tap {
    int source;
    double weight;
};

// For device pixels first, first + 1, ... along one axis: the source pixels
// each covers, the source's pixel 0 starting at device coordinate origin.
// Beyond the source's ends its edge pixels go on.
std::vector<std::vector<Tap>> TapsAlong(int first, int count, double origin, double scale, int sourceCount)
{
    std::vector<std::vector<Tap>> taps(count);
    for (int d = 0; d < count; ++d) {
        const double from = (first + d - origin) / scale, to = (first + d + 1 - origin) / scale;
        const int lowest = std::clamp(int(std::floor(from)), 0, sourceCount - 1);
        const int highest = std::clamp(int(std::ceil(to)) - 1, 0, sourceCount - 1);
        for (int k = lowest; k <= highest; ++k) {
            const double start = k == 0 ? from : std::max(from, double(k));
            const double end = k == sourceCount - 1 ? to : std::min(to, double(k + 1));
            if (end > start)
                taps[d].push_back({k, (end - start) * scale});
        }
    }
    return taps;
}

bool IsWhole(qreal scale) { return scale == std::floor(scale); }

} // namespace

PixelSpan SpanOf(QImage& image)
{
    Q_ASSERT(image.depth() == 32 && image.bytesPerLine() == qsizetype(image.width()) * 4);
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height()};
}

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
        QPainter painter(&picture);
        const QFont font = AxisFont();
        const QFontMetrics metrics(font);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(GraphTextColour));
        // The texts go first, on an opaque background, so that the lines cross
        // over them.
        for (const AxisText& t : layout.texts) {
            const QString text = QString::fromLatin1(t.text.data(), qsizetype(t.text.size()));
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
    DrawLine(graph.picture, graph.current, to, graph.lineColour);
    graph.current = to;
}

void ScaledPicture::Paint(QPainter& painter, qreal scale, QPoint at, const QImage& picture)
{
    if (IsWhole(scale)) {
        painter.drawImage(at, picture);
        return;
    }
    // Premultiplied, so that transparent pixels lend no colour to their
    // neighbours; opaque pictures are so already.
    const QImage source = picture.format() == QImage::Format_RGB32
        ? picture : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QTransform toDevice = painter.deviceTransform();
    const QPointF origin = toDevice.map(QPointF(at));
    if (scale != scale_ || origin != origin_ || source.size() != shown_.size() || source.format() != shown_.format()) {
        scale_ = scale;
        origin_ = origin;
        shown_ = source.copy();
        // Its corners rounded to device pixels, where the painter places a
        // picture it enlarges.
        const QPointF end = toDevice.map(QPointF(at + QPoint(source.width(), source.height())));
        auto round = [](qreal v) { return int(std::floor(v + 0.5)); };
        const QPoint first(round(origin.x()), round(origin.y()));
        const QPoint last(round(end.x()), round(end.y()));
        device_ = QImage(QSize(last.x() - first.x(), last.y() - first.y()), source.format());
        deviceAt_ = first;
        Update(shown_.rect());
    } else {
        // Only the rows and columns that changed since the last paint.
        const qsizetype rowBytes = qsizetype(source.width()) * 4;
        QRect changed;
        for (int y = 0; y < source.height(); ++y) {
            const auto* now = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            auto* was = reinterpret_cast<QRgb*>(shown_.scanLine(y));
            if (std::memcmp(now, was, rowBytes) == 0)
                continue;
            int left = 0, right = source.width() - 1;
            while (now[left] == was[left])
                ++left;
            while (now[right] == was[right])
                --right;
            std::memcpy(was, now, rowBytes);
            changed |= QRect(left, y, right - left + 1, 1);
        }
        if (!changed.isEmpty())
            Update(changed);
    }
    painter.save();
    // Straight onto device pixels.
    painter.setWorldTransform(toDevice.inverted(), true);
    painter.setClipRect(QRect(deviceAt_, device_.size()));
    painter.drawImage(deviceAt_, device_);
    painter.restore();
}

void ScaledPicture::Update(QRect changed)
{
    // The device pixels over the changed ones, and a pixel more for the
    // edges' rounding.
    const QRect deviceRect(deviceAt_, device_.size());
    const QRect over = QRect(QPoint(int(std::floor(origin_.x() + changed.left() * scale_)) - 1,
                                    int(std::floor(origin_.y() + changed.top() * scale_)) - 1),
                             QPoint(int(std::ceil(origin_.x() + (changed.right() + 1) * scale_)),
                                    int(std::ceil(origin_.y() + (changed.bottom() + 1) * scale_))))
                           .intersected(deviceRect);
    if (over.isEmpty())
        return;
    const auto columns = TapsAlong(over.left(), over.width(), origin_.x(), scale_, shown_.width());
    const auto rows = TapsAlong(over.top(), over.height(), origin_.y(), scale_, shown_.height());
    for (int j = 0; j < over.height(); ++j) {
        auto* out = reinterpret_cast<QRgb*>(device_.scanLine(over.top() - deviceRect.top() + j))
            + (over.left() - deviceRect.left());
        for (int i = 0; i < over.width(); ++i) {
            double a = 0, r = 0, g = 0, b = 0;
            for (const Tap& ty : rows[j]) {
                const auto* line = reinterpret_cast<const QRgb*>(shown_.constScanLine(ty.source));
                for (const Tap& tx : columns[i]) {
                    const QRgb p = line[tx.source];
                    const double w = ty.weight * tx.weight;
                    a += w * qAlpha(p);
                    r += w * qRed(p);
                    g += w * qGreen(p);
                    b += w * qBlue(p);
                }
            }
            auto level = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
            out[i] = qRgba(level(r), level(g), level(b), level(a));
        }
    }
}

#include "ui/boardpainting.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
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
            painter.fillRect(t.x, t.y, metrics.horizontalAdvance(text), metrics.height(), QColor::fromRgb(GraphBackground));
            // From its baseline: a text box would lay the text out again.
            painter.drawText(t.x, t.y + metrics.ascent(), text);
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

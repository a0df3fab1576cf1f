/*
 * Paints one chart of a player's chances, and money labels, with as little copying as the window's
 * own pixels allow. Show lets the drawing change one shared pixel buffer and notes which
 * rectangles it touched; the next painting copies just those where the window still holds the
 * rest, and otherwise the whole picture. At a scale other than 1 the picture goes through a
 * resized pixmap, dropped by Show and made again when painted. MoneyLabel keeps a picture of its
 * text in the same spirit, and PaintedImage tells both whether they paint into an image at all.
 */
#include "ui/playerchartpainting.h"

#include "front/playerchart.h"
#include "front/playerlayout.h"

#include <QPaintEngine>
#include <QHideEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

// picture_ borrows the buffer of pixels_, so pixels_ has to be declared first and its storage must
// not be reallocated while the image lives.
PlayerChart::PlayerChart(QWidget* parent)
    : QWidget(parent), pixels_(MakePixels(ChartArea.width, ChartArea.height, Opaque(ChartBackground))),
      picture_(reinterpret_cast<const uchar*>(pixels_.pixels.data()), pixels_.width, pixels_.height,
               QImage::Format_RGB32)
{
    // Qt then does not clear the widget before a painting, which is what lets paintEvent leave
    // pixels from the last one standing.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {

constexpr std::size_t MostDrawnAreas = 64;

} // namespace

void PlayerChart::Show(const PlayerChances& chances, const PlayerTally* tally)
{
    const std::vector<Rect>& changed = drawing_.Draw(Span(pixels_), chances, tally);
    if (changed.empty())
        return;
    filled_ = {};
    // Enlarged, every pixel of the picture may move under the smoothing.
    if (scale_ != 1) {
        update();
        return;
    }
    QRect bounds;
    for (const Rect& area : changed) {
        drawn_.emplace_back(area.left, area.top, area.width, area.height);
        bounds |= drawn_.back();
    }
    // Several calls may come before one painting. If their bounds together do not make up a
    // rectangle, the region Qt asks for differs from drawnBounds_ and paintEvent copies the whole
    // picture.
    drawnBounds_ |= bounds;
    // Drawn many times over without being painted, as while the window is
    // minimised during a sale: painted again as one.
    if (drawn_.size() > MostDrawnAreas)
        drawn_.assign(1, drawnBounds_);
    // One rectangle: the raster engine puts an image through a clip of
    // several far more slowly than through one.
    update(bounds);
}

void PlayerChart::SetScale(double scale)
{
    scale_ = scale;
    paintedOn_ = {};
    update();
}

// While the chart is hidden something else may be painted at its place in the window, so the next
// painting must be a whole one.
void PlayerChart::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    paintedOn_ = {};
}

void PlayerChart::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (scale_ == 1) {
        const QImage* image = PaintedImage(painter);
        const PaintedOn on{image ? image->constBits() : nullptr, image ? image->size() : QSize(), mapTo(window(), QPoint()),
                           size()};
        const QRegion& region = event->region();
        const bool held = image && on == paintedOn_;
        if (held && region == QRegion(drawnBounds_)) {
            for (const QRect& area : drawn_)
                painter.drawImage(area.topLeft(), picture_, area);
        } else {
            painter.drawImage(0, 0, picture_);
        }
        // Whatever the painting left out of the areas drawn is left as it was.
        const bool whole = (QRegion(rect()) - region).isEmpty();
        // The areas are forgotten below, painted or not. Had the region covered only x 0 to 30 of
        // areas reaching 50, the rest would stay stale, so the place is forgotten too and the next
        // painting is whole.
        paintedOn_ = image && (whole || (held && (QRegion(drawnBounds_) - region).isEmpty())) ? on : PaintedOn{};
        drawn_.clear();
        drawnBounds_ = {};
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize();
    if (filled_.isNull() || filled_.size() != device)
        filled_ = FilledPixmap(picture_, device, ratio);
    painter.drawPixmap(0, 0, filled_);
}

const QImage* PaintedImage(const QPainter& painter)
{
    // The painter's own device would be the widget; its engine knows the image behind it.
    const QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    return target && target->devType() == QInternal::Image ? static_cast<const QImage*>(target) : nullptr;
}

void MoneyLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage* image = PaintedImage(painter);
    const QWidget* under = parentWidget();
    const QBrush background = under ? under->palette().brush(under->backgroundRole()) : QBrush();
    // A negative indent, QLabel's default, comes to none only without a frame, so both are tested.
    const bool plain = image && under && under->autoFillBackground() && background.style() == Qt::SolidPattern &&
                       background.isOpaque() && frameWidth() == 0 && margin() == 0 && indent() <= 0 &&
                       pixmap().isNull() && textFormat() != Qt::RichText && !Qt::mightBeRichText(text()) &&
                       (image->format() == QImage::Format_RGB32 ||
                        image->format() == QImage::Format_ARGB32_Premultiplied);
    if (!plain) {
        // QLabel opens a painter of its own, and two may not be active on one widget.
        painter.end();
        QLabel::paintEvent(event);
        return;
    }
    Key key{text(), font(), palette().color(foregroundRole()).rgba(), background.color().rgba(), size(),
            devicePixelRatioF(), image->format()};
    if (!(key == key_) || picture_.isNull()) {
        picture_ = QImage((QSizeF(key.size) * key.ratio).toSize(), key.format);
        picture_.setDevicePixelRatio(key.ratio);
        picture_.fill(background.color());
        QPainter drawing(&picture_);
        drawing.setFont(font());
        // As QLabel draws plain text: aligned in its contents, its colour
        // the foreground role's.
        const Qt::LayoutDirection direction = key.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        const int flags =
            int(QStyle::visualAlignment(direction, alignment())) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
        style()->drawItemText(&drawing, contentsRect(), flags, palette(), isEnabled(), key.text, foregroundRole());
        key_ = std::move(key);
    }
    painter.drawImage(0, 0, picture_);
}

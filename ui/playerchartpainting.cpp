#include "ui/playerchartpainting.h"

#include "front/playerchart.h"
#include "front/playerlayout.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

PlayerChart::PlayerChart(QWidget* parent)
    : QWidget(parent), pixels_(MakePixels(ChartArea.width, ChartArea.height, Opaque(ChartBackground))),
      picture_(reinterpret_cast<const uchar*>(pixels_.pixels.data()), pixels_.width, pixels_.height,
               QImage::Format_RGB32)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlayerChart::Show(const PlayerChances& chances, const PlayerTally* tally)
{
    const Rect changed = drawing_.Draw(Span(pixels_), chances, tally);
    if (changed.width == 0)
        return;
    filled_ = {};
    // Enlarged, every pixel of the picture may move under the smoothing.
    if (scale_ == 1)
        update(changed.left, changed.top, changed.width, changed.height);
    else
        update();
}

void PlayerChart::SetScale(double scale)
{
    scale_ = scale;
    update();
}

void PlayerChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (scale_ == 1) {
        painter.drawImage(0, 0, picture_);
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
    const QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    return target && target->devType() == QInternal::Image ? static_cast<const QImage*>(target) : nullptr;
}

void MoneyLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage* image = PaintedImage(painter);
    const QWidget* under = parentWidget();
    const QBrush background = under ? under->palette().brush(under->backgroundRole()) : QBrush();
    const bool plain = image && under && under->autoFillBackground() && background.style() == Qt::SolidPattern &&
                       background.isOpaque() && frameWidth() == 0 && margin() == 0 && indent() <= 0 &&
                       pixmap().isNull() && textFormat() != Qt::RichText && !Qt::mightBeRichText(text()) &&
                       (image->format() == QImage::Format_RGB32 ||
                        image->format() == QImage::Format_ARGB32_Premultiplied);
    if (!plain) {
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

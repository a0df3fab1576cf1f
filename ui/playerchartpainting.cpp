#include "ui/playerchartpainting.h"

#include "front/playerchart.h"
#include "front/playerlayout.h"

#include <QPainter>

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

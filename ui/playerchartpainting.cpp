#include "ui/playerchartpainting.h"

#include "front/graphs.h"
#include "front/playerlayout.h"

#include <QPainter>

PlayerChart::PlayerChart(QWidget* parent)
    : QWidget(parent), picture_(ChartArea.width, ChartArea.height, QImage::Format_RGB32)
{
    picture_.fill(QColor::fromRgb(ChartBackground));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlayerChart::Show(const PlayerChances&, const PlayerTally*)
{
    filled_ = {};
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

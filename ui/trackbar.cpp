#include "ui/trackbar.h"

#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>

namespace {

constexpr int BorderWidth = 1;

// Fusion's slider with the track bar's thumb, where a click anywhere in the
// thumb's band beside the thumb counts as a click in the channel.
class TrackBarStyle : public QProxyStyle {
public:
    TrackBarStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // Fusion draws the thumb one pixel inside its rectangle at the top and
        // leaves the last pixel at the bottom to its shadow.
        if (metric == PM_SliderThickness)
            return TrackBar::ThumbThickness + 2;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& pos, const QWidget* widget) const override
    {
        const SubControl hit = QProxyStyle::hitTestComplexControl(control, option, pos, widget);
        if (control != CC_Slider || hit != SC_None)
            return hit;
        const QRect groove = subControlRect(control, option, SC_SliderGroove, widget);
        const QRect thumb = subControlRect(control, option, SC_SliderHandle, widget);
        const QRect band(groove.left(), thumb.top(), groove.width(), thumb.height());
        return band.contains(pos) ? SC_SliderGroove : SC_None;
    }
};

} // namespace

TrackBar::TrackBar(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    // The widget keeps a guarded pointer to its style, so the style may die
    // with it as its child.
    auto* trackBarStyle = new TrackBarStyle;
    trackBarStyle->setParent(this);
    setStyle(trackBarStyle);
    connect(this, &QSlider::valueChanged, this, &TrackBar::changeNotified);
}

void TrackBar::SetScale(double scale)
{
    scale_ = scale;
    update();
}

bool TrackBar::event(QEvent* event)
{
    // The thumb lights up under the mouse where the style places it, at the
    // layout's scale.
    const QEvent::Type type = event->type();
    if (scale_ != 1 && (type == QEvent::HoverEnter || type == QEvent::HoverMove || type == QEvent::HoverLeave)) {
        const auto* hover = static_cast<QHoverEvent*>(event);
        QHoverEvent scaled(type, hover->position() / scale_, hover->globalPosition(), hover->oldPosF() / scale_,
                           hover->modifiers(), hover->pointingDevice());
        return QSlider::event(&scaled);
    }
    return QSlider::event(event);
}

void TrackBar::initStyleOption(QStyleOptionSlider* option) const
{
    QSlider::initStyleOption(option);
    option->rect.setSize(LayoutSize());
    // The thumb travels inside the border, never over it.
    option->rect.adjust(BorderWidth, 0, -BorderWidth, 0);
}

void TrackBar::keyPressEvent(QKeyEvent* event)
{
    QSlider::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        emit changeNotified();
        break;
    default:
        break;
    }
}

QSize TrackBar::LayoutSize() const
{
    return scale_ == 1 ? size() : (size().toSizeF() / scale_).toSize();
}

QMouseEvent TrackBar::AtLayoutScale(const QMouseEvent& event) const
{
    return QMouseEvent(event.type(), event.position() / scale_, event.scenePosition(), event.globalPosition(),
                       event.button(), event.buttons(), event.modifiers(), event.pointingDevice());
}

void TrackBar::mousePressEvent(QMouseEvent* event)
{
    QMouseEvent scaled = AtLayoutScale(*event);
    QSlider::mousePressEvent(&scaled);
    event->setAccepted(scaled.isAccepted());
    emit changeNotified();
}

void TrackBar::mouseMoveEvent(QMouseEvent* event)
{
    QMouseEvent scaled = AtLayoutScale(*event);
    QSlider::mouseMoveEvent(&scaled);
    event->setAccepted(scaled.isAccepted());
    if (event->buttons() != Qt::NoButton)
        emit changeNotified();
}

void TrackBar::mouseReleaseEvent(QMouseEvent* event)
{
    QMouseEvent scaled = AtLayoutScale(*event);
    QSlider::mouseReleaseEvent(&scaled);
    event->setAccepted(scaled.isAccepted());
    emit changeNotified();
}

void TrackBar::wheelEvent(QWheelEvent* event)
{
    QSlider::wheelEvent(event);
    emit changeNotified();
}

void TrackBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (scale_ == 1) {
        Paint(painter);
        return;
    }
    // Drawn at the layout's size on a picture of as many more device pixels
    // as the scale gives, as the style draws for a screen of that density:
    // its lines and shading stay sharp, not enlarged pixels.
    const qreal ratio = devicePixelRatioF();
    QImage picture((size().toSizeF() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale_ * ratio);
    picture.fill(Qt::transparent);
    {
        QPainter scaled(&picture);
        Paint(scaled);
    }
    picture.setDevicePixelRatio(ratio);
    painter.drawImage(0, 0, picture);
}

void TrackBar::Paint(QPainter& painter) const
{
    PaintTrack(painter);
    PaintThumb(painter);
}

// Fusion places its ticks from the painter's origin, not from the left edge
// of the option's rectangle.
QStyleOptionSlider TrackBar::StyleOptionFromOrigin(QPainter& painter) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    painter.translate(option.rect.left(), 0);
    option.rect.moveLeft(0);
    return option;
}

void TrackBar::PaintTrack(QPainter& painter) const
{
    const QRect whole(QPoint(), LayoutSize());
    painter.save();
    painter.fillRect(whole, palette().button());
    painter.setPen(palette().mid().color());
    painter.drawRect(whole.adjusted(0, 0, -1, -1));

    QStyleOptionSlider option = StyleOptionFromOrigin(painter);
    // Fusion fills the channel left of the thumb as a selected range. Drawn
    // as at the start of the range, where nothing lies left of the thumb, the
    // channel keeps one tone.
    QStyleOptionSlider channel = option;
    channel.subControls = QStyle::SC_SliderGroove;
    channel.sliderPosition = channel.minimum;
    style()->drawComplexControl(QStyle::CC_Slider, &channel, &painter, this);

    option.subControls = QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    painter.restore();
}

void TrackBar::PaintThumb(QPainter& painter) const
{
    painter.save();
    QStyleOptionSlider option = StyleOptionFromOrigin(painter);
    option.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    painter.restore();
}

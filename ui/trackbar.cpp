#include "ui/trackbar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TrackBar::TrackBar(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    connect(this, &QSlider::valueChanged, this, &TrackBar::changeNotified);
    // No selection range is shown: the channel keeps one colour on both sides
    // of the thumb.
    QPalette p = palette();
    p.setColor(QPalette::Highlight, p.color(QPalette::Button));
    setPalette(p);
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

void TrackBar::mousePressEvent(QMouseEvent* event)
{
    QSlider::mousePressEvent(event);
    emit changeNotified();
}

void TrackBar::mouseMoveEvent(QMouseEvent* event)
{
    QSlider::mouseMoveEvent(event);
    if (event->buttons() != Qt::NoButton)
        emit changeNotified();
}

void TrackBar::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    emit changeNotified();
}

void TrackBar::wheelEvent(QWheelEvent* event)
{
    QSlider::wheelEvent(event);
    emit changeNotified();
}

void TrackBar::paintEvent(QPaintEvent* event)
{
    {
        // The control's own face with a one-pixel border inside its rectangle.
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        painter.setPen(palette().mid().color());
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    QSlider::paintEvent(event);
}

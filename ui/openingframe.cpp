#include "ui/openingframe.h"

#include "ui/layoutscroll.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QRect OpeningFrame(const QRect& available, const QMargins& frame, QPoint position, QSize layout, int barExtent)
{
    const ScrollBars bars = ScrollBarsNeeded(available.size().shrunkBy(frame), layout, barExtent);
    const QSize client = layout + QSize(bars.down ? barExtent : 0, bars.across ? barExtent : 0);
    const QSize size = client.grownBy(frame).boundedTo(available.size());
    // The size is bounded first, so the area always has room for it.
    const int x = std::clamp(position.x(), available.x(), available.x() + available.width() - size.width());
    const int y = std::clamp(position.y(), available.y(), available.y() + available.height() - size.height());
    return {QPoint(x, y), size};
}

OpeningPlacement::OpeningPlacement(QWidget* window, QPoint position, QSize layout)
    : QObject(window), window_(window), position_(position), layout_(layout)
{
    window_->installEventFilter(this);
}

bool OpeningPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // Sent before the window is mapped, with its native window made.
    if (watched == window_ && event->type() == QEvent::Show) {
        window_->removeEventFilter(this);
        Place();
        window_->windowHandle()->installEventFilter(this);
    } else if (watched == window_->windowHandle() && event->type() == QEvent::Expose
               && window_->windowHandle()->isExposed()) {
        window_->windowHandle()->removeEventFilter(this);
        if (!window_->windowHandle()->frameMargins().isNull())
            Place();
    }
    return false;
}

void OpeningPlacement::Place()
{
    // A window started full screen keeps the screen; its opening frame is
    // what it returns to, which the window system keeps for it.
    if (window_->isFullScreen())
        return;
    const QMargins frame = window_->windowHandle()->frameMargins();
    const QRect outer = OpeningFrame(window_->screen()->availableGeometry(), frame, position_, layout_,
                                     ScrollBarExtent(window_));
    // The client rectangle, which the window system turns into the frame's
    // place itself: the widget's own idea of its frame may be out of date.
    window_->setGeometry(outer.marginsRemoved(frame));
}

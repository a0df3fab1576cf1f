#include "ui/openingframe.h"

#include "ui/layoutscroll.h"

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

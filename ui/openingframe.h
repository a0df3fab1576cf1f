#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// The window's outer rectangle, frame included, when it opens: at the opening
// position with the layout's client size where the available area holds it;
// otherwise moved in only as far as needed, and no bigger than the area. A
// window that needs a scroll bar one way grows the other way by the bar's
// extent where there is room, so that the bar covers none of the layout.
QRect OpeningFrame(const QRect& available, const QMargins& frame, QPoint position, QSize layout, int barExtent);

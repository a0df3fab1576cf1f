#pragma once

#include "core/ticketbox.h"
#include "front/board.h"
#include "front/graphs.h"
#include "front/pixels.h"
#include "ui/pictures.h"

#include <QImage>
#include <QPoint>
#include <QRect>

class QPainter;

// Board and graph geometry in the window's client area.
// The layout's areas (front/layout.h, whose names the tests keep apart).
inline constexpr QRect BoardRect{0, 0, BoardWidth, BoardHeight};
inline constexpr QRect WinnersGraphRect{5, 350, GraphWidth, GraphHeight};
inline constexpr QRect ProfitGraphRect{5, 475, GraphWidth, GraphHeight};

inline QPoint BoardCellOrigin(int position)
{
    const Point origin = CellOrigin(position);
    return {origin.x, origin.y};
}

// A picture's pixels drawn on in place. The image must be 32-bit.
PixelSpan SpanOf(QImage& image);

// The board as it was last painted, kept by the shared board drawing and
// shown through an image over its pixels.
class BoardPicture {
public:
    BoardPicture();
    BoardPicture(const BoardPicture&) = delete;
    BoardPicture& operator=(const BoardPicture&) = delete;
    const QImage& Sync(const TicketBox& box);

private:
    TicketPixels bits_;
    BoardPixels board_;
    QImage image_;
};

// A graph picture with the point where its next segment starts.
struct TrendGraph {
    QImage picture;
    QPoint current;
    QRgb lineColour;
};

TrendGraph CreateGraph(GraphKind kind);

// A one-pixel line that covers its start pixel but not its end pixel, where
// the next segment starts. Pixels outside the picture are skipped.
void DrawLine(QImage& picture, QPoint from, QPoint to, QRgb colour);

// Draws from the current point to the given point, which becomes current.
void LineTo(TrendGraph& graph, QPoint to);

// Draws a picture made in logical pixels at a place in logical pixels. At a
// whole device scale the painter repeats each pixel into an exact block. At a
// fractional scale, where blocks would come out 1 and 2 device pixels wide by
// turns, each device pixel takes the mean of the picture over the area it
// covers, as if the picture were enlarged without smoothing to the next whole
// scale and then reduced smoothly: every stroke keeps one width and weight.
// The device pixels are kept between paints; only those over pixels of the
// picture that changed are worked out again.
class ScaledPicture {
public:
    // scale: the painter's device pixels per logical pixel.
    void Paint(QPainter& painter, qreal scale, QPoint at, const QImage& picture);

private:
    void Update(QRect changed);

    QImage shown_;  // the picture as the device pixels show it
    QImage device_; // the device pixels it covers ...
    QPoint deviceAt_; // ... from this one
    QPointF origin_; // where its top-left corner falls, in device pixels
    qreal scale_ = 0;
};

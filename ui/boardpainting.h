#pragma once

#include "core/ticketbox.h"
#include "front/board.h"
#include "front/graphs.h"
#include "front/pixels.h"
#include "front/scaling.h"
#include "ui/pictures.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRegion>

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
// fractional scale every stroke keeps one width and weight (see
// front/scaling.h); the device pixels are kept between paints, and only those
// over pixels of the picture that changed are worked out again.
// A picture at a size in whole device pixels, filled as PaintFilling does;
// its device pixel ratio makes it that many device pixels wherever drawn.
QPixmap FilledPixmap(const QImage& picture, QSize device, qreal deviceRatio);

class ScaledPicture {
public:
    // scale: the painter's device pixels per logical pixel.
    void Paint(QPainter& painter, qreal scale, QPoint at, const QImage& picture);
    // Fills a rectangle of whole device pixels with the picture, at the
    // scale their sizes give it.
    void PaintFilling(QPainter& painter, const QRect& device, const QImage& picture);
    // Brings the device pixels for PaintFilling up to date and returns those
    // that changed, so that only they need painting.
    QRegion Refresh(const QRect& device, const QImage& picture);
    // Paints the device pixels as the last Refresh left them.
    void PaintFilled(QPainter& painter, const QRect& device) const;

private:
    void Show(const QImage& picture, const DevicePlacement& placement);
    void DrawOnDevice(QPainter& painter, QPoint at) const;

    ScaledPixels scaled_;
    QImage::Format format_ = QImage::Format_Invalid;
};

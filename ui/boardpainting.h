#pragma once

#include "core/ticketbox.h"
#include "ui/pictures.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>

class QPainter;

// Board and graph geometry in the window's client area.
inline constexpr int BoardColumns = 20;
inline constexpr int BoardRows = 20;
inline constexpr QRect BoardRect{0, 0, BoardColumns * TicketPictureSize, BoardRows * TicketPictureSize};
inline constexpr QRect WinnersGraphRect{5, 350, 450, 95};
inline constexpr QRect ProfitGraphRect{5, 475, 450, 95};

// Positions run down the columns: 20 × column + row.
inline int BoardPosition(int column, int row) { return BoardRows * column + row; }
inline QPoint BoardCellOrigin(int position)
{
    return {TicketPictureSize * (position / BoardRows), TicketPictureSize * (position % BoardRows)};
}

// The board as it was last painted; only cells whose code changed are copied
// again.
class BoardPicture {
public:
    explicit BoardPicture(const TicketPictures& bits);
    const QImage& Sync(const TicketBox& box);

private:
    const TicketPictures& bits_;
    QImage image_;
    std::array<TicketCode, BoxSize> shown_;
};

// A graph picture with the point where its next segment starts.
struct TrendGraph {
    QImage picture;
    QPoint current;
    QRgb lineColour;
};

enum class GraphKind { Winners, Profit };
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

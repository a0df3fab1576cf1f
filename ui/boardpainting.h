#pragma once

#include "core/ticketbox.h"
#include "ui/pictures.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>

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

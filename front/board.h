#pragma once

#include "core/ticketbox.h"
#include "front/pixels.h"

#include <array>
#include <vector>

// The board: 20 columns of 20 tickets, each shown by a 16 × 16 picture.

inline constexpr int TicketPictureSize = 16;
inline constexpr int TicketPictureCount = 16;
inline constexpr int BoardColumns = 20;
inline constexpr int BoardRows = 20;
inline constexpr int BoardWidth = BoardColumns * TicketPictureSize;
inline constexpr int BoardHeight = BoardRows * TicketPictureSize;

// Positions run down the columns: 20 × column + row.
inline int BoardPosition(int column, int row) { return BoardRows * column + row; }
inline Point CellOrigin(int position)
{
    return {TicketPictureSize * (position / BoardRows), TicketPictureSize * (position % BoardRows)};
}

// The ticket pictures, indexed by TicketCode: even codes on white, odd
// (sold) codes on black, each pair with the same figure.
using TicketPixels = std::array<Pixels, TicketPictureCount>;
TicketPixels MakeTicketPictures();

// No ticket code at all, so that the first sync draws every cell.
inline constexpr std::array<TicketCode, BoxSize> NothingShown = [] {
    std::array<TicketCode, BoxSize> codes{};
    codes.fill(-1);
    return codes;
}();

// The board as it was last drawn; only cells whose code changed are copied
// again.
struct BoardPixels {
    Pixels picture = MakePixels(BoardWidth, BoardHeight, Opaque(0));
    std::array<TicketCode, BoxSize> shown = NothingShown;
};

// One cell drawn with the picture of code.
void DrawCell(BoardPixels& board, const TicketPixels& bits, int position, TicketCode code);

// Each cell drawn anew is added to changed, when given.
void SyncBoard(BoardPixels& board, const TicketPixels& bits, const TicketBox& box,
               std::vector<Rect>* changed = nullptr);

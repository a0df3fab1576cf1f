/*
 * Paints the ticket pictures and keeps the board's picture in step with the box.
 * MakeTicketPictures turns the text patterns in Figures into one picture per ticket code.
 * SyncBoard compares the box's codes with those last drawn and passes each cell that differs to
 * DrawCell, which copies the matching picture in. The two share board.shown, which must change
 * only together with the pixels.
 */
#include "front/board.h"

#include <algorithm>
#include <string_view>

namespace {

struct TierFigure {
    Argb colour;
    int firstRow;
    std::array<std::string_view, 6> rows; // X is the figure, . the background
};

// Entry n serves codes 2n and 2n + 1, so the order here must follow the ticket codes. A figure
// with fewer than six rows leaves the others as empty views, which draw nothing.
constexpr std::array<TierFigure, 8> Figures{{
    {Opaque(0xff8000), 4, {"...X..XX...XX...", "..XX.X..X.X..X..", "...X.X..X.X..X..",
                           "...X.X..X.X..X..", "...X.X..X.X..X..", "...X..XX...XX..."}},
    {Opaque(0x0000ff), 4, {"....XX...XX.....", "...X..X.X..X....", "......X.X..X....",
                           "....XX..X..X....", "...X....X..X....", "...XXXX..XX....."}},
    {Opaque(0x004080), 4, {"......X.XXX.....", ".....XX.X.......", "......X.XX......",
                           "......X...X.....", "......X...X.....", "......X.XX......"}},
    {Opaque(0x808000), 5, {".....X..XX......", "....XX.X..X.....", ".....X.X..X.....",
                           ".....X.X..X.....", ".....X.X..X.....", ".....X..XX......"}},
    {Opaque(0x800080), 5, {"......XXX.......", "......X.........", "......XX........",
                           "........X.......", "........X.......", "......XX........"}},
    {Opaque(0x008080), 5, {".......XX.......", "......X..X......", ".........X......",
                           ".......XX.......", "......X.........", "......XXXX......"}},
    {Opaque(0xff0080), 5, {".......X........", "......XX........", ".......X........",
                           ".......X........", ".......X........", ".......X........"}},
    {Opaque(0xc0c0c0), 7, {".....X.XX.X....."}},
}};

} // namespace

TicketPixels MakeTicketPictures()
{
    TicketPixels bits;
    for (int code = 0; code < TicketPictureCount; ++code) {
        const TierFigure& figure = Figures[code / 2];
        Pixels& picture = bits[code];
        picture = MakePixels(TicketPictureSize, TicketPictureSize, Opaque(code % 2 == 0 ? 0xffffff : 0x000000));
        for (int r = 0; r < int(figure.rows.size()); ++r)
            for (int x = 0; x < int(figure.rows[r].size()); ++x)
                if (figure.rows[r][x] == 'X')
                    picture.pixels[(figure.firstRow + r) * TicketPictureSize + x] = figure.colour;
    }
    return bits;
}

void DrawCell(BoardPixels& board, const TicketPixels& bits, int position, TicketCode code)
{
    // Recorded here rather than in SyncBoard, so that a direct call also keeps the next sync from
    // copying this cell again.
    board.shown[position] = code;
    const PixelSpan out = Span(board.picture);
    const std::uint32_t* cell = bits[code].pixels.data();
    const Point origin = CellOrigin(position);
    // Position 45 is column 2, row 5: its origin is (32, 80), so the picture fills board rows 80
    // to 95 from x = 32.
    for (int y = 0; y < TicketPictureSize; ++y)
        std::copy_n(cell + y * TicketPictureSize, TicketPictureSize, out.Row(origin.y + y) + origin.x);
}

void SyncBoard(BoardPixels& board, const TicketPixels& bits, const TicketBox& box, std::vector<Rect>* changed)
{
    for (int p = 0; p < BoxSize; ++p) {
        const TicketCode code = box.TicketCodes[p];
        if (code == board.shown[p])
            continue;
        DrawCell(board, bits, p, code);
        // The list is only appended to: a caller that reuses it must empty it first.
        if (changed) {
            const Point origin = CellOrigin(p);
            changed->push_back({origin.x, origin.y, TicketPictureSize, TicketPictureSize});
        }
    }
}

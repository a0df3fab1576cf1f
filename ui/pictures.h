#pragma once

#include <QImage>
#include <QPixmap>

#include <array>

inline constexpr int TicketPictureSize = 16;
inline constexpr int TicketPictureCount = 16;

// The ticket pictures, indexed by TicketCode: even codes on white, odd
// (sold) codes on black, each pair with the same figure.
using TicketPictures = std::array<QImage, TicketPictureCount>;
TicketPictures MakeBits();

// A picture compiled into the program in raw form (see tools/rawimage.cpp).
QImage RawPicture(const QString& path);

// The pictures compiled into the program, at their exact pixel sizes.
QImage PayoutPicture();
QImage LogoPicture();

// A button glyph: the first of its square states, with every pixel of the
// colour of its lower-left pixel made transparent.
enum class Glyph { Buy, Reset, Close };
QImage GlyphSheet(Glyph glyph);
QPixmap GlyphPicture(Glyph glyph);

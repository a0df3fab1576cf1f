#pragma once

#include "front/board.h"

#include <QImage>
#include <QPixmap>

#include <array>

// The shared ticket pictures as images, indexed by TicketCode.
using TicketPictures = std::array<QImage, TicketPictureCount>;
TicketPictures MakeBits();

// A picture compiled into the program in raw form (see tools/rawimage.cpp).
QImage RawPicture(const QString& path);

// The pictures compiled into the program, at their exact pixel sizes. The
// payout poster and the logo carry words: they are read in the current
// language (core/catalogue.h).
QImage WordedPicture(const char* name);
QImage PayoutPicture();
QImage LogoPicture();

// A button glyph: the first of its square states, with every pixel of the
// colour of its lower-left pixel made transparent.
enum class Glyph { Buy, Reset, Close };
QImage GlyphSheet(Glyph glyph);
QPixmap GlyphPicture(Glyph glyph);

#pragma once
// The graphics screen's points as braille characters: one character for each 8 x 8 block
// of points under a text cell, two dots across and four down. Dot (dx, dy) is raised when
// any point with x in 8c+4dx..8c+4dx+3 and y in 8r+2dy..8r+2dy+1 of the block is set.
//
//   a single point at the block's top-left          -> U+2801 (dot 1)
//   a full block                                    -> U+28FF
//   no point set                                    -> 0 (the cell shows a blank)
//   asciiForBraille(U+2801) -> '\''   asciiForBraille(U+2840) -> '.'   both -> ':'

#include "platform/screen.h"

namespace zorbelix {

// The braille character for the 8 x 8 block of points of cell (row, column), from 1;
// 0 when no point of the block is set.
char32_t brailleForCell(const Screen& screen, int row, int column);

// Whether a point of the second line (Screen::secondLinePoint) lies in the 8 x 8 block of
// cell (row, column): the cell is then shown in the second line's colour.
bool secondLineInCell(const Screen& screen, int row, int column);

// A stand-in for a braille cell where the terminal has no Unicode: where in the cell its
// points lie. ' ' for 0, '\'' for dots in the upper half only, '.' for the lower half
// only, ':' for both.
char asciiForBraille(char32_t braille);

}  // namespace zorbelix

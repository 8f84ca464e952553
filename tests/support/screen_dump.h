#pragma once
// Golden screens: the screen model as literal text, to compare with R"(...)" literals.
//
//   screenRows(screen, 1, 2)  -> "    ╔═══╗\n    ║ A ║"     (trailing blanks trimmed)
//   bitmapCrop(screen, 0, 0, 3, 1) -> "#...\n.#.."

#include <string>

#include "platform/screen.h"

namespace zorbelix::testing {

// Rows firstRow..lastRow (from 1) as UTF-8 (Screen::rowUtf8), joined with '\n', with no
// '\n' after the last row. Blanks at the end of each row are trimmed, so that a literal
// need not count them; a blank row is an empty line.
std::string screenRows(const Screen& screen, int firstRow, int lastRow);

// The points x0..x1, y0..y1 (both ends included) as rows of '#' (set) and '.' (not set),
// joined with '\n', with no '\n' after the last row.
std::string bitmapCrop(const Screen& screen, int x0, int y0, int x1, int y1);

}  // namespace zorbelix::testing

#pragma once
// Which rows of the 25-row screen a window shows. A window of 25 rows or more shows rows
// 1-25. A window of 24 rows - the default of most terminals - shows the whole program
// too: row 25 is the status line (the entry count of the main menu, a chart's dates or
// subtitle), and row 24 is often blank beside it, so
//   text mode:     row 25 blank          -> rows 1-24
//                  row 24 blank          -> rows 1-23, then row 25 in row 24's place
//                  both hold something   -> rows 2-25 (the view moves up by one row: row
//                                           1 is then the banner's top border or a line
//                                           that has scrolled away)
//   graphics mode: rows 1-24, and the text written on row 25 over row 24 (a chart's
//                  dates or subtitle over its bottom edge, which is blank or the
//                  frame's bottom line)
// A row is blank when every character in it is a space (or NUL or 255), whatever its
// colours; in graphics mode when no point is set in it and no text was written.
//
//   main menu at 80 x 24 (row 24 blank, the entry count on row 25)
//     -> {24, {1, ..., 23, 25}, statusOverRow24 false}

#include <array>

#include "platform/screen.h"

namespace zorbelix {

struct WindowRows {
    int count = Screen::rows;  // window rows used: 24 or 25
    std::array<int, Screen::rows> shown = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                           14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    // model row shown on window row i + 1 (0: none)
    // Graphics mode at 24 rows: window row 24 shows row 25's written cells and row 24's
    // points elsewhere.
    bool statusOverRow24 = false;
};

// For a window of `windowRows` rows (24 or more).
WindowRows windowRows(const Screen& screen, int windowRows);

// The window row (from 1) showing model row `row`, or 0 when it is not shown.
int windowRowOf(const WindowRows& rows, int row);

}  // namespace zorbelix

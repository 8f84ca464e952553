#pragma once
// Where the chart texts go on the 80 x 25 grid, and writing them so that they stay on
// their row.

#include <cstddef>
#include <string_view>

namespace zorbelix {

class Screen;

// The row of the first letter of the vertical caption: round(12 - length x 0.5), that is
// 12 - floor(length / 2), so the caption is centred on row 12: "CLOSING PRICE" (13)
// from row 6, "PRICE" (5) from row 10. A caption of more than 25 letters starts at row 1.
int captionFirstRow(std::size_t length);

// Writes `text` (CP437) at row, column without ending the line, cut at column 80 so that
// it never runs onto the next row. Row and column must lie on the screen.
void writeChartText(Screen& screen, int row, int column, std::string_view text);

// The titles are centred by the screen's one rule, writeCentred (platform/centring.h).

}  // namespace zorbelix

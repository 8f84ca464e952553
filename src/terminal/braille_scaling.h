#pragma once
// The graphics screen as braille for a window of any size from 80 x 25 up: the chart
// uses as many whole cells as fit, so that each braille dot covers fewer points.
//
// Shape. The 640 x 200 screen was shown at 4:3 (a point 2.4 times as tall as wide). A
// terminal cell is taken to be twice as tall as wide, so 4:3 is 8 columns for every 3
// rows. In a window of W x H cells the chart takes
//   rows    = max(25, min(H, floor(3W / 8)))
//   columns = max(80, min(W, round(8 rows / 3)))
// so 80 x 25 stays 80 x 25 (a little wider than 4:3, as it always was), 160 x 50 gives
// 133 x 50 and 200 x 60 gives 160 x 60. The chart starts at the window's top-left cell.
//
// Dots per point. Across there are 2 x columns dots for the 640 points, down 4 x rows
// dots for the 200. Along each axis point p falls in dot floor(p x dots / points), and a
// dot is raised when any point that falls in it is set. When there are more dots than
// points, a dot that no point falls in shows the point it lies on, so every point shows
// as one dot or two and no gap opens. Example, 160 x 60: dots are 2 points wide (points
// x 0-1 make dot 0) and 5/6 of a point tall (point y 4 makes dots 4 and 5, point y 5
// makes dot 6). At 80 x 25 a dot is 4 x 2 points: every cell is brailleForCell's.
//
// Text. A cell where text was written shows its character, never the points under it
// (those count as not set). A text cell (row r, column c of the 80 x 25 grid) lands in
// the chart cell where its top-left point lands: row floor((r-1) rows / 25), column
// floor((c-1) columns / 80), both from 0; the characters written side by side on a row
// stay side by side from the place of the first one, so "123.45" reads "123.45" at any
// size. The scaled places never make two texts meet.
//
// Second line. A cell with a raised dot that shows a point of the chart's second line
// (Screen::secondLinePoint) is marked, for the presenter to colour.

#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace zorbelix {

struct BrailleSize {
    int columns;
    int rows;
    bool operator==(const BrailleSize&) const = default;
};

// The chart's cells in a window of windowColumns x windowRows (at least 80 x 25; smaller
// throws std::invalid_argument): brailleSize(80, 25) -> {80, 25}, (160, 50) -> {133, 50}.
BrailleSize brailleSize(int windowColumns, int windowRows);

struct BrailleCell {
    bool text = false;        // from the text layer: show glyph
    std::uint8_t glyph = 0;   // the CP437 byte written there (text only)
    char32_t braille = 0;     // U+2800 + dot bits; 0 when no dot is raised (a blank)
    bool secondLine = false;  // a raised dot shows a point of the chart's second line
};

// The character a cell shows: the glyph as Unicode, the braille character, or U+0020.
char32_t shownCharacter(const BrailleCell& cell);

class BrailleChart {
  public:
    explicit BrailleChart(BrailleSize size);
    BrailleSize size() const { return size_; }
    // Row and column from 0, within size().
    const BrailleCell& at(int row, int column) const;
    BrailleCell& at(int row, int column);

  private:
    BrailleSize size_;
    std::vector<BrailleCell> cells_;
};

// The graphics screen (points and text layer) as braille cells for the window.
BrailleChart scaledBraille(const Screen& screen, int windowColumns, int windowRows);

}  // namespace zorbelix

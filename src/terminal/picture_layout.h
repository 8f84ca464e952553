#pragma once
// Where the chart's picture goes on a pixel terminal, and the picture scaled to it.
//
// The picture starts at the top-left of an area of whole cells (the window, or whatever
// the presenter gives it) and covers all of its width and height - for sixel all of the
// height that makes whole bands of 6 pixel rows, so up to 5 pixel rows at the bottom stay
// as the text screen left them. The chart inside keeps the shape the 640 x 200 screen was
// shown at, 4:3 (a point 2.4 times as tall as wide), as large as the picture allows and
// centred in it; the rest is black.
//
//   pictureLayout(80, 25, {8, 16}, Kitty) -> picture 640 x 400, chart 533 x 400 at (53, 0)
//   pictureLayout(80, 25, {8, 16}, Sixel) -> picture 640 x 396, chart 528 x 396 at (56, 0)
//   pictureLayout(80, 25, {8, 30}, Kitty) -> picture 640 x 750, chart 640 x 480 at (0, 135)

#include <cstdint>
#include <vector>

#include "terminal/grey_picture.h"

namespace zorbelix {

enum class ImageProtocol { Sixel, Kitty };

struct PixelSize {
    int width;
    int height;
    bool operator==(const PixelSize&) const = default;
};

// The size assumed for a cell when the terminal does not say: 10 x 20 pixels.
inline constexpr PixelSize defaultCellPixels{10, 20};

// A terminal cell in pixels from what TIOCGWINSZ reports (ws_col, ws_row, ws_xpixel,
// ws_ypixel): the window's pixels divided among its cells, rounded down;
// defaultCellPixels when the terminal leaves any of them 0 (many do).
//   cellPixels(80, 25, 800, 500) -> {10, 20}     cellPixels(80, 25, 0, 0) -> {10, 20}
PixelSize cellPixels(int columns, int rows, int xPixels, int yPixels);

struct PictureLayout {
    ImageProtocol protocol;
    int columns;  // the area in cells
    int rows;
    PixelSize cell;
    int width;      // the picture in pixels: columns x cell.width
    int height;     // rows x cell.height (sixel: rounded down to a multiple of 6)
    int chartLeft;  // the 4:3 chart within the area, in pixels
    int chartTop;
    int chartWidth;
    int chartHeight;
    bool operator==(const PictureLayout&) const = default;
};

// The layout for an area of columns x rows cells of `cell` pixels (all positive, and at
// least 6 pixel rows, else std::invalid_argument). Chart sides are rounded to the nearest
// pixel, the margins halved rounding down.
PictureLayout pictureLayout(int columns, int rows, PixelSize cell, ImageProtocol protocol);

// Which screen points each picture pixel shows, along one axis of `points` points drawn
// over `pixels` pixels. Growing (pixels >= points), a pixel shows the point under its
// centre: point floor((2p + 1) x points / (2 x pixels)), so each point becomes 1 or 2
// (or more) whole pixels and nothing is blurred. Shrinking, a pixel shows every point
// whose start falls in it (point q goes to pixel floor(q x pixels / points)) and is lit
// when any of them is, so no line is lost.
//   pointSpans(200, 480)[2] -> {0, 0}    pointSpans(640, 512)[0] -> {0, 1}
struct PointSpan {
    int first;
    int last;  // inclusive
    bool operator==(const PointSpan&) const = default;
};
std::vector<PointSpan> pointSpans(int points, int pixels);

// The 640 x 200 screen picture (screenPicture) scaled into the layout's chart rectangle
// of a black picture of the layout's size, by pointSpans along each axis: two colours,
// 255 where a shown point is lit, 0 elsewhere. A picture of another size throws
// std::invalid_argument.
GreyPicture scaledPicture(const GreyPicture& screen, const PictureLayout& layout);

// The same picture row by row without building all of it, for the image encoders: rows
// showing the same screen rows are made once.
//   ScaledRows rows(screenPicture(screen), layout);
//   const std::uint8_t* row = rows.row(y);   // layout.width bytes, 0 or 1
class ScaledRows {
  public:
    ScaledRows(const GreyPicture& screen, const PictureLayout& layout);
    const PictureLayout& layout() const { return layout_; }
    // Row y (0 .. layout.height - 1): 1 where the pixel is lit. Valid until the next call.
    const std::uint8_t* row(int y);
    // The last row() is the same as the one before it (a row repeated by the scaling).
    bool repeated() const { return repeated_; }

  private:
    const GreyPicture& screen_;
    PictureLayout layout_;
    std::vector<PointSpan> across_;
    std::vector<PointSpan> down_;
    std::vector<std::uint8_t> merged_;  // the screen rows of the span, OR-ed
    std::vector<std::uint8_t> row_;
    PointSpan rowSpan_{-2, -2};  // of the row in row_ ({-1, -1}: black)
    bool repeated_ = false;
};

}  // namespace zorbelix

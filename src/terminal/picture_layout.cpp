/*
 * Works out where the chart goes in a pixel area and makes its pixels. pictureLayout sizes the
 * picture and centres a 4:3 chart in it. pointSpans maps each picture pixel on one axis to the
 * screen points it shows. ScaledRows uses two such maps to build the picture one row at a time,
 * and scaledPicture runs it over every row.
 */
#include "terminal/picture_layout.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/screen.h"

namespace zorbelix {

namespace {

// The shape the screen was shown at.
constexpr int shapeAcross = 4;
constexpr int shapeDown = 3;
// Pixel rows of one sixel band.
constexpr int sixelBand = 6;

}  // namespace

PixelSize cellPixels(int columns, int rows, int xPixels, int yPixels) {
    // A zero or negative count, or fewer pixels than cells (a cell would round to 0 pixels), falls
    // back to the default size.
    if (columns <= 0 || rows <= 0 || xPixels < columns || yPixels < rows) return defaultCellPixels;
    return {xPixels / columns, yPixels / rows};
}

PictureLayout pictureLayout(int columns, int rows, PixelSize cell, ImageProtocol protocol) {
    if (columns <= 0 || rows <= 0 || cell.width <= 0 || cell.height <= 0 ||
        rows * cell.height < sixelBand)
        throw std::invalid_argument("a picture needs a positive area");
    PictureLayout layout{};
    layout.protocol = protocol;
    layout.columns = columns;
    layout.rows = rows;
    layout.cell = cell;
    layout.width = columns * cell.width;
    layout.height = rows * cell.height;
    // Sixel draws in bands of 6 rows, so the height drops to whole bands: 25 rows of 16 pixels
    // give 400, cut to 396.
    if (protocol == ImageProtocol::Sixel) layout.height -= layout.height % sixelBand;
    // Compares width/height with 4/3 by cross-multiplying. For 640 x 400, 1920 >= 1600, so the
    // chart takes the full height and a width of (3200 + 3) / 6 = 533.
    if (layout.width * shapeDown >= layout.height * shapeAcross) {  // wider than 4:3
        layout.chartHeight = layout.height;
        layout.chartWidth =
            (layout.height * shapeAcross * 2 + shapeDown) / (shapeDown * 2);  // rounded
    } else {
        layout.chartWidth = layout.width;
        layout.chartHeight = (layout.width * shapeDown * 2 + shapeAcross) / (shapeAcross * 2);
    }
    layout.chartLeft = (layout.width - layout.chartWidth) / 2;
    layout.chartTop = (layout.height - layout.chartHeight) / 2;
    return layout;
}

std::vector<PointSpan> pointSpans(int points, int pixels) {
    std::vector<PointSpan> spans(static_cast<std::size_t>(std::max(pixels, 0)));
    if (pixels >= points) {
        for (int p = 0; p < pixels; ++p) {
            // Pixel p's centre is (p + 0.5) / pixels along the axis; doubling keeps it whole, and
            // long long keeps the product from overflowing. For 200 points over 480 pixels, pixel
            // 5 gives 11 * 200 / 960 = 2.
            const int point = static_cast<int>((2LL * p + 1) * points / (2LL * pixels));
            spans[static_cast<std::size_t>(p)] = {point, point};
        }
        return spans;
    }
    // When shrinking, spans start at {-1, -1}, so the first point to land in a pixel sets first,
    // and later points raise last. Each pixel gets at least one point. For 640 points over 512
    // pixels, point 1 lands at 512 / 640 = 0, so pixel 0 is {0, 1}.
    for (auto& span : spans) span = {-1, -1};
    for (int q = 0; q < points; ++q) {
        PointSpan& span =
            spans[static_cast<std::size_t>(static_cast<long long>(q) * pixels / points)];
        if (span.first < 0) span.first = q;
        span.last = q;
    }
    return spans;
}

ScaledRows::ScaledRows(const GreyPicture& screen, const PictureLayout& layout)
    : screen_(screen),
      layout_(layout),
      across_(pointSpans(Screen::width, layout.chartWidth)),
      down_(pointSpans(Screen::height, layout.chartHeight)),
      merged_(static_cast<std::size_t>(Screen::width)),
      row_(static_cast<std::size_t>(layout.width), 0) {
    if (screen.width != Screen::width || screen.height != Screen::height)
        throw std::invalid_argument("the screen picture is 640 x 200");
}

const std::uint8_t* ScaledRows::row(int y) {
    const int chartRow = y - layout_.chartTop;
    const PointSpan span = chartRow >= 0 && chartRow < layout_.chartHeight
                               ? down_[static_cast<std::size_t>(chartRow)]
                               : PointSpan{-1, -1};
    // A row whose span matches the previous one reuses row_ as it is, and repeated() reports this.
    // Rows outside the chart also match each other. The {-2, -2} start means the first call never
    // matches.
    repeated_ = span == rowSpan_;
    if (repeated_) return row_.data();
    rowSpan_ = span;
    if (span.first < 0) {
        std::fill(row_.begin(), row_.end(), 0);
        return row_.data();
    }
    // ORs every source row of the span into merged_, so a line on any of them stays lit. Each
    // chart column then ORs the merged points of its column span. The margins keep the zeros row_
    // started with.
    std::fill(merged_.begin(), merged_.end(), 0);
    for (int source = span.first; source <= span.last; ++source) {
        const std::uint8_t* points =
            &screen_.pixels[static_cast<std::size_t>(source) * Screen::width];
        for (int x = 0; x < Screen::width; ++x)
            merged_[static_cast<std::size_t>(x)] |= points[x] != 0;
    }
    std::uint8_t* target = row_.data() + layout_.chartLeft;
    for (int x = 0; x < layout_.chartWidth; ++x) {
        const PointSpan& columns = across_[static_cast<std::size_t>(x)];
        std::uint8_t lit = merged_[static_cast<std::size_t>(columns.first)];
        for (int c = columns.first + 1; c <= columns.last; ++c)
            lit |= merged_[static_cast<std::size_t>(c)];
        target[x] = lit;
    }
    return row_.data();
}

GreyPicture scaledPicture(const GreyPicture& screen, const PictureLayout& layout) {
    ScaledRows rows(screen, layout);
    GreyPicture picture(layout.width, layout.height);
    for (int y = 0; y < layout.height; ++y) {
        const std::uint8_t* row = rows.row(y);
        for (int x = 0; x < layout.width; ++x) picture.at(x, y) = row[x] ? 255 : 0;
    }
    return picture;
}

}  // namespace zorbelix

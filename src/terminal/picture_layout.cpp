#include "terminal/picture_layout.h"

#include <algorithm>
#include <cmath>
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

struct Weight {
    int source;
    float share;
};

// For each of `targets` pixels along an axis of `sources` pixels, the sources it covers
// and the share of the target each gives (the shares of a target add up to 1).
std::vector<std::vector<Weight>> boxWeights(int sources, int targets) {
    std::vector<std::vector<Weight>> weights(static_cast<std::size_t>(targets));
    const double step = static_cast<double>(sources) / targets;  // sources per target
    for (int target = 0; target < targets; ++target) {
        const double begin = target * step;
        const double end = (target + 1) * step;
        for (int source = static_cast<int>(begin); source < sources && source < end; ++source) {
            const double covered = std::min(end, source + 1.0) - std::max(begin, double(source));
            if (covered > 0)
                weights[static_cast<std::size_t>(target)].push_back(
                    {source, static_cast<float>(covered / step)});
        }
    }
    return weights;
}

}  // namespace

PixelSize cellPixels(int columns, int rows, int xPixels, int yPixels) {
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
    if (protocol == ImageProtocol::Sixel) layout.height -= layout.height % sixelBand;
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

GreyPicture scaledPicture(const GreyPicture& screen, const PictureLayout& layout) {
    if (screen.width != Screen::width || screen.height != Screen::height)
        throw std::invalid_argument("the screen picture is 640 x 200");
    const auto across = boxWeights(screen.width, layout.chartWidth);
    const auto down = boxWeights(screen.height, layout.chartHeight);

    // Across first: each screen row at the chart's width.
    std::vector<float> rows(static_cast<std::size_t>(screen.height) * layout.chartWidth);
    for (int y = 0; y < screen.height; ++y) {
        const std::uint8_t* source = &screen.pixels[static_cast<std::size_t>(y) * screen.width];
        float* target = &rows[static_cast<std::size_t>(y) * layout.chartWidth];
        for (int x = 0; x < layout.chartWidth; ++x) {
            float sum = 0;
            for (const Weight& w : across[static_cast<std::size_t>(x)])
                sum += w.share * source[w.source];
            target[x] = sum;
        }
    }

    GreyPicture picture(layout.width, layout.height);
    std::vector<float> line(static_cast<std::size_t>(layout.chartWidth));
    for (int y = 0; y < layout.chartHeight; ++y) {
        std::fill(line.begin(), line.end(), 0.0f);
        for (const Weight& w : down[static_cast<std::size_t>(y)]) {
            const float* source = &rows[static_cast<std::size_t>(w.source) * layout.chartWidth];
            for (int x = 0; x < layout.chartWidth; ++x)
                line[static_cast<std::size_t>(x)] += w.share * source[x];
        }
        std::uint8_t* target = &picture.at(layout.chartLeft, layout.chartTop + y);
        for (int x = 0; x < layout.chartWidth; ++x)
            target[x] = static_cast<std::uint8_t>(
                std::clamp(std::lround(line[static_cast<std::size_t>(x)]), 0L, 255L));
    }
    return picture;
}

}  // namespace zorbelix

#pragma once
// A picture of 8-bit grey pixels, the form in which the chart pictures are built and
// handed to the image encoders: 0 is black, 255 white, rows from the top.

#include <cstdint>
#include <vector>

namespace zorbelix {

struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width x height, row by row

    GreyPicture() = default;
    GreyPicture(int widthPx, int heightPx)
        : width(widthPx),
          height(heightPx),
          pixels(static_cast<std::size_t>(widthPx) * heightPx, 0) {}
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace zorbelix

/*
 * Round-trips a chart picture through encodeChartImage and back. A Screen with lines and a label
 * becomes a 640 x 200 grey picture, which is encoded for kitty and sixel across several window and
 * cell sizes; the kitty escapes are decoded with decodeKitty and decodePng, the sixel string with
 * the small decoder written here. Each result must equal, pixel for pixel, what scaledPicture
 * gives for the same layout, so the encoders may neither drop nor soften a pixel. A last test
 * checks that only a 640 x 200 picture is accepted.
 */
#include "terminal/image_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"
#include "terminal/kitty_decoding.h"
#include "terminal/picture_layout.h"
#include "terminal/screen_picture.h"

namespace zorbelix {
namespace {

// A chart-like screen: lines, a label.
GreyPicture chartScreen() {
    Screen screen;
    screen.graphicsMode();
    screen.drawLine(0, 199, 639, 0);
    screen.drawLine(0, 100, 639, 100);
    // Ninety-two vertical strokes 7 pixels apart (x 0 to 637) give fine detail that any scaling
    // error or blending would show.
    for (int x = 0; x < 640; x += 7) screen.drawLine(x, 150, x, 199);
    screen.moveCursor(2, 30);
    // Text pixels go into the picture too, not only drawn lines.
    screen.putCharacters("Closing price 123.45");
    return screenPicture(screen);
}

// The pixels where two pictures of the same size differ (the first few named).
int differingPixels(const GreyPicture& expected, const GreyPicture& seen) {
    // The loops run over expected's size, so callers assert equal sizes first; only the first five
    // differences are reported (the post-increment sees 0 to 4), but all of them are counted.
    int differing = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (expected.at(x, y) != seen.at(x, y) && differing++ < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << int(expected.at(x, y))
                              << " became " << int(seen.at(x, y));
    return differing;
}

// Areas of 80 x 25 and larger windows, cells of several sizes (growing and shrinking).
struct Area {
    const char* name;
    int columns;
    int rows;
    // The pixel size of one terminal cell; together with columns and rows it sets the layout's
    // picture size.
    PixelSize cell;
};
const Area areas[] = {
    {"80 x 25 of 10 x 20", 80, 25, {10, 20}},           {"80 x 25 of 8 x 16", 80, 25, {8, 16}},
    {"120 x 40 of 10 x 20", 120, 40, {10, 20}},         {"200 x 60 of 9 x 18", 200, 60, {9, 18}},
    {"80 x 25 of 6 x 12 (shrinking)", 80, 25, {6, 12}},
};

// The a, q, C and f keys are those of the kitty graphics protocol; c and r must ask for exactly
// the area's cells, so the picture covers the whole area.
TEST(KittyImageTest, ThePngCarriesTheScaledPictureExactly) {
    const GreyPicture screen = chartScreen();
    for (const Area& area : areas) {
        SCOPED_TRACE(area.name);
        const PictureLayout layout =
            pictureLayout(area.columns, area.rows, area.cell, ImageProtocol::Kitty);
        const std::string escapes = encodeChartImage(screen, layout);
        const KittyImage image = decodeKitty(escapes);
        EXPECT_EQ(image.keys.at("a"), "T") << "transmit and show";
        EXPECT_EQ(image.keys.at("q"), "2") << "no answer";
        EXPECT_EQ(image.keys.at("C"), "1") << "the cursor stays";
        EXPECT_EQ(image.keys.at("f"), "100") << "PNG";
        EXPECT_EQ(image.keys.at("c"), std::to_string(area.columns));
        EXPECT_EQ(image.keys.at("r"), std::to_string(area.rows));
        // The bound keeps the encoder from sending raw or badly compressed pixels for a picture
        // that has only two greys.
        EXPECT_LT(escapes.size(), 50'000u) << "a two-colour picture is small as PNG";
        const GreyPicture decoded = decodePng(image.data);
        ASSERT_EQ(decoded.width, layout.width);
        ASSERT_EQ(decoded.height, layout.height);
        EXPECT_EQ(differingPixels(scaledPicture(screen, layout), decoded), 0);
    }
}

// A sixel decoder for the test: palette (#n;2;r;g;b in percent), colour choice (#n),
// repeats (!n), carriage return ($) and next band (-).
struct SixelImage {
    int width = 0;
    int height = 0;
    std::vector<int> grey;       // -1 where no sixel set the pixel
    std::map<int, int> palette;  // colour -> grey 0..255 (red channel)
};

// Reads only what the encoder needs: text after the first 'q' and before the last "ESC \" is the
// sixel data, and any other character there is skipped.
SixelImage decodeSixel(std::string_view bytes) {
    if (!bytes.starts_with("\x1bP")) throw std::runtime_error("not a DCS");
    const std::size_t q = bytes.find('q');
    const std::size_t end = bytes.rfind("\x1b\\");
    if (q == std::string_view::npos || end == std::string_view::npos || end < q)
        throw std::runtime_error("not a sixel string");
    std::string_view data = bytes.substr(q + 1, end - q - 1);
    SixelImage image;
    std::map<int, int>& palette = image.palette;
    // Consumes leading digits; with none it returns 0 and consumes nothing, so an empty parameter
    // reads as zero.
    auto number = [&data]() {
        int value = 0;
        while (!data.empty() && data[0] >= '0' && data[0] <= '9') {
            value = value * 10 + (data[0] - '0');
            data.remove_prefix(1);
        }
        return value;
    };
    // Always yields at least one value, one per ';'-separated field.
    auto numbers = [&]() {
        std::vector<int> values{number()};
        while (!data.empty() && data[0] == ';') {
            data.remove_prefix(1);
            values.push_back(number());
        }
        return values;
    };
    int colour = 0, x = 0, band = 0;
    // A sixel character minus '?' is a six-bit mask with bit 0 as the band's top row: '~' (63)
    // sets all six rows and '@' (1) only the top. Each repeat moves x one column, pixels past the
    // raster are dropped, and palette.at throws for a colour never defined.
    auto put = [&](char sixel, int count) {
        for (int i = 0; i < count; ++i, ++x)
            for (int bit = 0; bit < 6; ++bit)
                if ((sixel - '?') & (1 << bit)) {
                    const int y = band * 6 + bit;
                    if (x >= image.width || y >= image.height) continue;
                    image.grey[static_cast<std::size_t>(y) * image.width + x] = palette.at(colour);
                }
    };
    while (!data.empty()) {
        const char c = data[0];
        data.remove_prefix(1);
        // The raster sets the size and marks every pixel unset (-1); sixels that come before it
        // fall outside a 0 x 0 image and are dropped.
        if (c == '"') {
            const std::vector<int> raster = numbers();  // Pan;Pad;Ph;Pv
            image.width = raster.at(2);
            image.height = raster.at(3);
            image.grey.assign(static_cast<std::size_t>(image.width) * image.height, -1);
        } else if (c == '#') {
            const std::vector<int> values = numbers();
            colour = values[0];
            // Only the five-number form "#n;2;r;g;b" defines a colour; the percentage is rounded
            // to 0..255, so 100 gives (25500+50)/100 = 255 and 50 gives 128. A bare "#n" only
            // selects.
            if (values.size() == 5) palette[colour] = (values[2] * 255 + 50) / 100;
        } else if (c == '!') {
            const int count = number();
            const char sixel = data.at(0);
            data.remove_prefix(1);
            put(sixel, count);
        } else if (c == '$') {
            x = 0;
        } else if (c == '-') {
            x = 0;
            ++band;
        } else if (c >= '?' && c <= '~') {
            put(c, 1);
        }
    }
    return image;
}

TEST(SixelImageTest, TwoColoursCarryTheScaledPictureExactly) {
    const GreyPicture screen = chartScreen();
    for (const Area& area : areas) {
        SCOPED_TRACE(area.name);
        const PictureLayout layout =
            pictureLayout(area.columns, area.rows, area.cell, ImageProtocol::Sixel);
        const std::string escapes = encodeChartImage(screen, layout);
        const SixelImage image = decodeSixel(escapes);
        ASSERT_EQ(image.width, layout.width);
        ASSERT_EQ(image.height, layout.height);
        // Exactly two palette entries are expected, so the picture goes out as black and white
        // only.
        EXPECT_EQ(image.palette.size(), 2u) << "black and white only";
        GreyPicture seen(image.width, image.height);
        int unset = 0;
        for (std::size_t i = 0; i < image.grey.size(); ++i) {
            // A pixel still at -1 was never painted; std::max only makes the value fit the byte
            // buffer, and the count catches it.
            unset += image.grey[i] < 0;
            seen.pixels[i] = static_cast<std::uint8_t>(std::max(image.grey[i], 0));
        }
        EXPECT_EQ(unset, 0) << "every pixel drawn";
        EXPECT_EQ(differingPixels(scaledPicture(screen, layout), seen), 0);
    }
}

// encodeChartImage throws std::invalid_argument for any picture other than 640 x 200, whether it
// is too tall or too wide.
TEST(ImageEncodingTest, TheScreenPictureIs640By200) {
    const PictureLayout sixel = pictureLayout(80, 25, {8, 16}, ImageProtocol::Sixel);
    EXPECT_THROW(encodeChartImage(GreyPicture(640, 400), sixel), std::invalid_argument);
    EXPECT_THROW(encodeChartImage(GreyPicture(641, 200), sixel), std::invalid_argument);
}

}  // namespace
}  // namespace zorbelix

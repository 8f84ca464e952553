#include "terminal/image_encoding.h"

#include <gtest/gtest.h>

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

// A chart-like picture: lines, a label, grey edges from the scaling.
GreyPicture chartPicture(const PictureLayout& layout) {
    Screen screen;
    screen.graphicsMode();
    screen.drawLine(0, 199, 639, 0);
    screen.drawLine(0, 100, 639, 100);
    for (int x = 0; x < 640; x += 7) screen.drawLine(x, 150, x, 199);
    screen.moveCursor(2, 30);
    screen.putCharacters("Closing price 123.45");
    return scaledPicture(screenPicture(screen), layout);
}

TEST(KittyImageTest, TheEscapesCarryThePictureUnchanged) {
    const PictureLayout layout = pictureLayout(80, 25, {8, 16}, ImageProtocol::Kitty);
    const GreyPicture picture = chartPicture(layout);  // 640 x 400
    const std::string escapes = encodeChartImage(picture, layout);
    const KittyImage image = decodeKitty(escapes);
    EXPECT_GT(image.chunks, 2) << "sent in chunks";
    EXPECT_EQ(image.keys.at("a"), "T") << "transmit and show";
    EXPECT_EQ(image.keys.at("q"), "2") << "no answer";
    EXPECT_EQ(image.keys.at("C"), "1") << "the cursor stays";
    EXPECT_EQ(image.keys.at("s"), "640");
    EXPECT_EQ(image.keys.at("v"), "400");
    EXPECT_EQ(image.keys.at("c"), "80");
    EXPECT_EQ(image.keys.at("r"), "25");
    const std::string& format = image.keys.at("f");
    ASSERT_TRUE(format == "32" || format == "24") << format;
    const std::size_t bytesPerPixel = format == "32" ? 4 : 3;
    ASSERT_EQ(image.data.size(), picture.pixels.size() * bytesPerPixel);
    int differing = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const auto* pixel = reinterpret_cast<const unsigned char*>(&image.data[i * bytesPerPixel]);
        const bool same = pixel[0] == picture.pixels[i] && pixel[1] == picture.pixels[i] &&
                          pixel[2] == picture.pixels[i] && (bytesPerPixel == 3 || pixel[3] == 255);
        if (!same && differing++ < 5)
            ADD_FAILURE() << "pixel " << i % 640 << ", " << i / 640 << ": "
                          << int(picture.pixels[i]) << " became " << int(pixel[0]);
    }
    EXPECT_EQ(differing, 0);
}

// A sixel decoder for the test: palette (#n;2;r;g;b in percent), colour choice (#n),
// repeats (!n), carriage return ($) and next band (-).
struct SixelImage {
    int width = 0;
    int height = 0;
    std::vector<int> grey;  // -1 where no sixel set the pixel
};

SixelImage decodeSixel(std::string_view bytes) {
    if (!bytes.starts_with("\x1bP")) throw std::runtime_error("not a DCS");
    const std::size_t q = bytes.find('q');
    const std::size_t end = bytes.rfind("\x1b\\");
    if (q == std::string_view::npos || end == std::string_view::npos || end < q)
        throw std::runtime_error("not a sixel string");
    std::string_view data = bytes.substr(q + 1, end - q - 1);
    SixelImage image;
    std::map<int, int> palette;  // colour -> grey 0..255 (red channel)
    auto number = [&data]() {
        int value = 0;
        while (!data.empty() && data[0] >= '0' && data[0] <= '9') {
            value = value * 10 + (data[0] - '0');
            data.remove_prefix(1);
        }
        return value;
    };
    auto numbers = [&]() {
        std::vector<int> values{number()};
        while (!data.empty() && data[0] == ';') {
            data.remove_prefix(1);
            values.push_back(number());
        }
        return values;
    };
    int colour = 0, x = 0, band = 0;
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
        if (c == '"') {
            const std::vector<int> raster = numbers();  // Pan;Pad;Ph;Pv
            image.width = raster.at(2);
            image.height = raster.at(3);
            image.grey.assign(static_cast<std::size_t>(image.width) * image.height, -1);
        } else if (c == '#') {
            const std::vector<int> values = numbers();
            colour = values[0];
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

TEST(SixelImageTest, TheSixelsCarryThePictureWithinThePalettesSteps) {
    const PictureLayout layout = pictureLayout(80, 25, {8, 16}, ImageProtocol::Sixel);
    const GreyPicture picture = chartPicture(layout);  // 640 x 396
    const std::string escapes = encodeChartImage(picture, layout);
    const SixelImage image = decodeSixel(escapes);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 396);
    // Black stays black; white comes back as at least 99 % (sixel colours are whole
    // percents); the greys of the edges share libchafa's palette of up to 256 colours,
    // which puts each within a few percent of itself.
    int differing = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const int grey = picture.pixels[i];
        const int tolerance = grey == 0 ? 0 : grey == 255 ? 3 : 20;
        if (image.grey[i] >= 0 && std::abs(image.grey[i] - grey) <= tolerance) continue;
        if (differing++ < 5)
            ADD_FAILURE() << "pixel " << i % 640 << ", " << i / 640 << ": " << grey << " became "
                          << image.grey[i];
    }
    EXPECT_EQ(differing, 0);
}

TEST(ImageEncodingTest, APictureOfItsLayoutsSize) {
    const PictureLayout sixel = pictureLayout(80, 25, {8, 16}, ImageProtocol::Sixel);
    EXPECT_THROW(encodeChartImage(GreyPicture(640, 400), sixel), std::invalid_argument);
    EXPECT_THROW(encodeChartImage(GreyPicture(641, 396), sixel), std::invalid_argument);
}

}  // namespace
}  // namespace zorbelix

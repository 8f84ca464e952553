#include "terminal/picture_layout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/screen.h"
#include "terminal/screen_picture.h"

namespace zorbelix {
namespace {

TEST(CellPixelsTest, FromTheWindowSizeOrTheDefault) {
    struct Case {
        int columns, rows, xPixels, yPixels;
        PixelSize expected;
    };
    const Case cases[] = {
        {80, 25, 800, 500, {10, 20}},
        {80, 24, 645, 390, {8, 16}},  // a window a few pixels larger than its cells
        {132, 43, 1188, 559, {9, 13}},
        {80, 25, 0, 0, defaultCellPixels},  // the terminal does not say
        {80, 25, 640, 0, defaultCellPixels},
        {0, 0, 640, 400, defaultCellPixels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.xPixels) + " x " + std::to_string(c.yPixels));
        EXPECT_EQ(cellPixels(c.columns, c.rows, c.xPixels, c.yPixels), c.expected);
    }
}

TEST(PictureLayoutTest, AFourByThreeChartCentredInThePicture) {
    constexpr ImageProtocol kitty = ImageProtocol::Kitty;
    constexpr ImageProtocol sixel = ImageProtocol::Sixel;
    struct Case {
        int columns, rows;
        PixelSize cell;
        ImageProtocol protocol;
        int width, height, chartLeft, chartTop, chartWidth, chartHeight;
    };
    const Case cases[] = {
        {80, 25, {8, 16}, kitty, 640, 400, 53, 0, 533, 400},
        {80, 25, {10, 20}, kitty, 800, 500, 66, 0, 667, 500},
        {80, 25, {6, 13}, kitty, 480, 325, 23, 0, 433, 325},
        {80, 24, {8, 16}, kitty, 640, 384, 64, 0, 512, 384},
        {80, 24, {8, 20}, kitty, 640, 480, 0, 0, 640, 480},    // exactly 4:3
        {80, 25, {8, 30}, kitty, 640, 750, 0, 135, 640, 480},  // tall cells
        // Sixel: whole bands of 6 pixel rows.
        {80, 25, {8, 16}, sixel, 640, 396, 56, 0, 528, 396},
        {80, 25, {10, 20}, sixel, 800, 498, 68, 0, 664, 498},
        {80, 24, {8, 16}, sixel, 640, 384, 64, 0, 512, 384},  // 384 is 64 bands
        {80, 25, {8, 30}, sixel, 640, 750, 0, 135, 640, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows of " + std::to_string(c.cell.width) + " x " +
                     std::to_string(c.cell.height) + (c.protocol == sixel ? ", sixel" : ", kitty"));
        const PictureLayout expected{c.protocol,   c.columns,    c.rows,      c.cell,
                                     c.width,      c.height,     c.chartLeft, c.chartTop,
                                     c.chartWidth, c.chartHeight};
        EXPECT_EQ(pictureLayout(c.columns, c.rows, c.cell, c.protocol), expected);
    }
    EXPECT_THROW(pictureLayout(80, 25, {0, 16}, kitty), std::invalid_argument);
    EXPECT_THROW(pictureLayout(1, 1, {8, 5}, sixel), std::invalid_argument);
}

TEST(ScaledPictureTest, WholePixelsOfTwoColours) {
    struct Probe {
        int x, y;  // pixel of the scaled picture
        int grey;
    };
    struct Case {
        const char* name;
        PixelSize cell;  // of an 80 x 24 area
        int pointX, pointY;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // 640 x 480: a point is 1 pixel wide and 2.4 tall; pixel row p shows point row
        // (2p + 1) x 200 / 960: rows 0 and 1 show point 0, row 2 point 1.
        {"2.4 pixels tall", {8, 20}, 0, 0, {{0, 0, 255}, {0, 1, 255}, {0, 2, 0}, {1, 0, 0}}},
        // Point y 5 is shown by pixel rows 12 and 13.
        {"from y 12",
         {8, 20},
         10,
         5,
         {{10, 11, 0}, {10, 12, 255}, {10, 13, 255}, {10, 14, 0}, {9, 12, 0}, {11, 12, 0}}},
        // 640 x 384 area, chart 512 x 384 at x 64: 1.25 points per pixel across (point q
        // goes to pixel 0.8 q: points 0 and 1 to pixel 0, point 4 to pixel 3), 1.92
        // pixels per point down (rows 0 and 1 show point 0).
        {"1.25 points per pixel, x 0",
         {8, 16},
         0,
         0,
         {{64, 0, 255}, {64, 1, 255}, {64, 2, 0}, {65, 0, 0}, {63, 0, 0}}},
        {"x 1 shares pixel 0 with x 0", {8, 16}, 1, 0, {{64, 0, 255}, {65, 0, 0}}},
        {"x 4 in pixel 3", {8, 16}, 4, 0, {{67, 0, 255}, {66, 0, 0}, {68, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        screen.graphicsMode();
        screen.plotPoint(c.pointX, c.pointY);
        const PictureLayout layout = pictureLayout(80, 24, c.cell, ImageProtocol::Kitty);
        const GreyPicture picture = scaledPicture(screenPicture(screen), layout);
        ASSERT_EQ(picture.width, layout.width);
        ASSERT_EQ(picture.height, layout.height);
        for (const Probe& probe : c.probes)
            EXPECT_EQ(picture.at(probe.x, probe.y), probe.grey)
                << "pixel " << probe.x << ", " << probe.y;
    }
}

TEST(ScaledPictureTest, AWhiteScreenFillsTheChartAndNothingElse) {
    GreyPicture white(640, 200);
    std::fill(white.pixels.begin(), white.pixels.end(), 255);
    const PictureLayout layout =
        pictureLayout(80, 25, {10, 20}, ImageProtocol::Kitty);  // chart 667 x 500 at 66
    const GreyPicture picture = scaledPicture(white, layout);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool inChart = x >= 66 && x < 66 + 667;
            ASSERT_EQ(picture.at(x, y), inChart ? 255 : 0) << "pixel " << x << ", " << y;
        }
    }
    EXPECT_THROW(scaledPicture(GreyPicture(320, 200), layout), std::invalid_argument);
}

TEST(ScreenPictureTest, PointsAndTextAsTheChartPicturesDrawThem) {
    Screen screen;
    screen.graphicsMode();
    screen.plotPoint(5, 3);
    screen.plotPoint(639, 199);
    for (int x = 40; x < 48; ++x) screen.plotPoint(x, 8);  // under the blank written below
    screen.moveCursor(2, 3);
    screen.putCharacters("\xDB");  // full block: x 16..23, y 8..15
    screen.moveCursor(2, 6);
    screen.putCharacters(" ");  // x 40..47: a blank hides the points under it
    const GreyPicture picture = screenPicture(screen);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 200);
    int lit = 0;
    for (std::uint8_t pixel : picture.pixels) lit += pixel == 255;
    EXPECT_EQ(lit, 2 + 64);
    EXPECT_EQ(picture.at(5, 3), 255);
    EXPECT_EQ(picture.at(639, 199), 255);
    EXPECT_EQ(picture.at(16, 8), 255);
    EXPECT_EQ(picture.at(23, 15), 255);
    EXPECT_EQ(picture.at(40, 8), 0);
}

}  // namespace
}  // namespace zorbelix

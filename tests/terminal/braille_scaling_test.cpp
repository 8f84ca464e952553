#include "terminal/braille_scaling.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "terminal/braille.h"

namespace zorbelix {
namespace {

TEST(BrailleSizeTest, WholeCellsKeepingTheShape) {
    struct Case {
        int windowColumns;
        int windowRows;
        BrailleSize expected;
    };
    // 4:3 is 8 columns for every 3 rows; never less than 80 x 25.
    const Case cases[] = {
        {80, 25, {80, 25}}, {81, 25, {80, 25}},   {160, 50, {133, 50}}, {200, 60, {160, 60}},
        {80, 40, {80, 30}}, {300, 50, {133, 50}}, {100, 100, {99, 37}}, {240, 90, {240, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowColumns) + " x " + std::to_string(c.windowRows));
        EXPECT_EQ(brailleSize(c.windowColumns, c.windowRows), c.expected);
    }
    EXPECT_THROW(brailleSize(79, 25), std::invalid_argument);
    EXPECT_THROW(brailleSize(80, 24), std::invalid_argument);
}

// Lines, a scatter of points and labels, some of them over the points.
Screen busyChart() {
    Screen screen;
    screen.graphicsMode();
    screen.drawLine(0, 0, 639, 199);
    screen.drawLine(0, 100, 639, 100);
    screen.drawLine(320, 0, 320, 199);
    screen.drawSecondLine(true);  // a moving average
    screen.drawLine(0, 150, 639, 20);
    screen.drawSecondLine(false);
    std::minstd_rand random(7);
    for (int i = 0; i < 3000; ++i)
        screen.plotPoint(static_cast<int>(random() % 640), static_cast<int>(random() % 200));
    screen.moveCursor(13, 40);
    screen.putCharacters("123.45");
    screen.moveCursor(25, 1);
    screen.putCharacters(toCp437("JAN ─ FEB"));
    return screen;
}

TEST(ScaledBrailleTest, At80x25EveryCellIsTodays) {
    const Screen screen = busyChart();
    const BrailleChart chart = scaledBraille(screen, 80, 25);
    ASSERT_EQ(chart.size(), (BrailleSize{80, 25}));
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
            const Cell& cell = screen.cell(row, column);
            const BrailleCell& shown = chart.at(row - 1, column - 1);
            EXPECT_EQ(shown.text, cell.written);
            if (cell.written) {
                EXPECT_EQ(shown.glyph, cell.glyph);
            } else {
                EXPECT_EQ(shown.braille, brailleForCell(screen, row, column));
                EXPECT_EQ(shown.secondLine, secondLineInCell(screen, row, column));
            }
        }
    }
}

TEST(ScaledBrailleTest, KnownPointsGiveKnownDots) {
    struct Dot {
        int row;  // chart cell, from 0
        int column;
        unsigned bits;
    };
    struct Case {
        const char* name;
        int windowColumns;
        int windowRows;
        int x;
        int y;
        std::vector<Dot> expected;  // every cell with a raised dot
    };
    // Bits: left column 0x01 0x02 0x04 0x40 top to bottom, right column 0x08 0x10 0x20 0x80.
    const Case cases[] = {
        // 80 x 25: 160 x 100 dots, a dot is 4 x 2 points.
        {"80x25 top-left", 80, 25, 0, 0, {{0, 0, 0x01}}},
        {"80x25 (76,22)", 80, 25, 76, 22, {{2, 9, 0x80}}},
        {"80x25 bottom-right", 80, 25, 639, 199, {{24, 79, 0x80}}},
        // 160 x 50 -> 133 x 50: 266 x 200 dots; point x falls in dot floor(266 x / 640).
        {"160x50 top-left", 160, 50, 0, 0, {{0, 0, 0x01}}},
        {"160x50 x 319 is dot 132", 160, 50, 319, 101, {{25, 66, 0x02}}},
        {"160x50 x 320 is dot 133", 160, 50, 320, 101, {{25, 66, 0x10}}},
        {"160x50 bottom-right", 160, 50, 639, 199, {{49, 132, 0x80}}},
        // 200 x 60 -> 160 x 60: 320 x 240 dots, 2 points wide and 5/6 of a point tall:
        // point y 4 makes dots 4 and 5, point y 5 makes dot 6.
        {"200x60 y 4 two dots", 200, 60, 5, 4, {{1, 1, 0x01 | 0x02}}},
        {"200x60 y 5 one dot", 200, 60, 5, 5, {{1, 1, 0x04}}},
        {"200x60 (7,9) right column, two dots", 200, 60, 7, 9, {{2, 1, 0x20 | 0x80}}},
        {"200x60 bottom-right, two dots", 200, 60, 639, 199, {{59, 159, 0x20 | 0x80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        screen.graphicsMode();
        screen.plotPoint(c.x, c.y);
        const BrailleChart chart = scaledBraille(screen, c.windowColumns, c.windowRows);
        std::vector<Dot> raised;
        for (int row = 0; row < chart.size().rows; ++row)
            for (int column = 0; column < chart.size().columns; ++column)
                if (const char32_t braille = chart.at(row, column).braille)
                    raised.push_back({row, column, static_cast<unsigned>(braille - 0x2800)});
        ASSERT_EQ(raised.size(), c.expected.size());
        for (std::size_t i = 0; i < raised.size(); ++i) {
            EXPECT_EQ(raised[i].row, c.expected[i].row);
            EXPECT_EQ(raised[i].column, c.expected[i].column);
            EXPECT_EQ(raised[i].bits, c.expected[i].bits);
        }
    }
}

// The characters chart row `row` (from 0) shows.
std::u32string chartRow(const BrailleChart& chart, int row) {
    std::u32string text;
    for (int column = 0; column < chart.size().columns; ++column)
        text += shownCharacter(chart.at(row, column));
    return text;
}

TEST(ScaledBrailleTest, LabelsStayWholeAtTheirScaledPlace) {
    struct Label {
        int row;  // on the 80 x 25 grid
        int column;
        const char* text;
    };
    const Label labels[] = {{1, 36, "Price"}, {3, 70, "123.45"}, {25, 1, "JAN  FEB"}};
    struct Case {
        int windowColumns;
        int windowRows;
        int places[3][2];  // chart row and column of each label, from 0
    };
    // Row floor((r-1) rows / 25), column floor((c-1) columns / 80).
    const Case cases[] = {
        {80, 25, {{0, 35}, {2, 69}, {24, 0}}},
        {160, 50, {{0, 58}, {4, 114}, {48, 0}}},  // 133 x 50
        {200, 60, {{0, 70}, {4, 138}, {57, 0}}},  // 160 x 60
    };
    Screen screen;
    screen.graphicsMode();
    for (int y = 0; y < 200; y += 4) screen.drawLine(0, y, 639, y);  // grid under the text
    for (const Label& label : labels) {
        screen.moveCursor(label.row, label.column);
        screen.putCharacters(label.text);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowColumns) + " x " + std::to_string(c.windowRows));
        const BrailleChart chart = scaledBraille(screen, c.windowColumns, c.windowRows);
        for (int i = 0; i < 3; ++i) {
            const std::u32string row = chartRow(chart, c.places[i][0]);
            const std::string label = labels[i].text;
            const std::u32string text(label.begin(), label.end());
            EXPECT_TRUE(row.substr(static_cast<std::size_t>(c.places[i][1]), text.size()) == text)
                << label;
            if (c.places[i][1] > 0) {
                EXPECT_FALSE(chart.at(c.places[i][0], c.places[i][1] - 1).text);
            }
            EXPECT_FALSE(
                chart.at(c.places[i][0], c.places[i][1] + static_cast<int>(text.size())).text);
        }
    }
}

TEST(ScaledBrailleTest, PointsUnderTextDoNotShowBesideIt) {
    // A label's 8 x 8 blocks hide their points; scaled, the label takes fewer cells than
    // its blocks did, and the rest of them stays blank.
    Screen screen;
    screen.graphicsMode();
    for (int y = 16; y < 24; ++y) screen.drawLine(0, y, 639, y);  // all of text row 3
    screen.moveCursor(3, 11);
    screen.putCharacters("AB");                                 // blocks x 80..95
    const BrailleChart chart = scaledBraille(screen, 200, 60);  // 160 x 60, 2 cells per block
    // Its blocks, points y 16..23, are dot rows 19..27: the bottom dots of chart row 4
    // and rows 5 and 6; the label sits in chart row 4.
    EXPECT_TRUE(chart.at(4, 20).text);
    EXPECT_TRUE(chart.at(4, 21).text);
    EXPECT_EQ(chart.at(4, 22).braille, 0u) << "the rest of the label's blocks";
    EXPECT_EQ(chart.at(4, 23).braille, 0u);
    EXPECT_NE(chart.at(4, 24).braille, 0u) << "the line goes on after the label";
    EXPECT_NE(chart.at(4, 19).braille, 0u) << "and before it";
}

}  // namespace
}  // namespace zorbelix

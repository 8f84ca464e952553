#include "terminal/braille.h"

#include <gtest/gtest.h>

namespace zorbelix {
namespace {

TEST(BrailleTest, EachDotOfTheCell) {
    struct Case {
        const char* name;
        int x;  // point within the 8 x 8 block
        int y;
        unsigned bits;
    };
    // Dot (dx, dy) covers x 4dx..4dx+3 and y 2dy..2dy+1 of the block; both corners of
    // every dot's area are tried.
    const Case cases[] = {
        {"(0,0) top-left", 0, 0, 0x01}, {"(0,0) far corner", 3, 1, 0x01},
        {"(0,1)", 0, 2, 0x02},          {"(0,1) far corner", 3, 3, 0x02},
        {"(0,2)", 0, 4, 0x04},          {"(0,2) far corner", 3, 5, 0x04},
        {"(0,3)", 0, 6, 0x40},          {"(0,3) far corner", 3, 7, 0x40},
        {"(1,0)", 4, 0, 0x08},          {"(1,0) far corner", 7, 1, 0x08},
        {"(1,1)", 4, 2, 0x10},          {"(1,1) far corner", 7, 3, 0x10},
        {"(1,2)", 4, 4, 0x20},          {"(1,2) far corner", 7, 5, 0x20},
        {"(1,3)", 4, 6, 0x80},          {"(1,3) bottom-right", 7, 7, 0x80},
    };
    // Cell row 3, column 10: points x 72..79, y 16..23.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        screen.graphicsMode();
        screen.plotPoint(72 + c.x, 16 + c.y);
        EXPECT_EQ(brailleForCell(screen, 3, 10), 0x2800 + c.bits);
        EXPECT_EQ(brailleForCell(screen, 3, 11), 0u) << "the next cell is untouched";
        EXPECT_EQ(brailleForCell(screen, 4, 10), 0u) << "the cell below is untouched";
    }
}

TEST(BrailleTest, EmptyAndFullBlocks) {
    Screen screen;
    screen.graphicsMode();
    EXPECT_EQ(brailleForCell(screen, 1, 1), 0u);
    for (int y = 192; y < 200; ++y) screen.drawLine(632, y, 639, y);
    EXPECT_EQ(brailleForCell(screen, 25, 80), 0x28FFu);
    EXPECT_EQ(brailleForCell(screen, 24, 80), 0u);
    EXPECT_EQ(brailleForCell(screen, 25, 79), 0u);
}

TEST(BrailleTest, ALineAcrossACell) {
    // A horizontal line on the cell's third point row (y 2 of the block) raises the
    // second dot of both columns.
    Screen screen;
    screen.graphicsMode();
    screen.drawLine(0, 2, 7, 2);
    EXPECT_EQ(brailleForCell(screen, 1, 1), 0x2800u + 0x02 + 0x10);
}

TEST(BrailleTest, AsciiStandInsSayWhereThePointsLie) {
    struct Case {
        const char* name;
        char32_t braille;
        char ascii;
    };
    // Dots 1, 2, 4, 5 (bits 0x01, 0x02, 0x08, 0x10) are the upper half of the cell; dots
    // 3, 6, 7, 8 (bits 0x04, 0x20, 0x40, 0x80) the lower half.
    const Case cases[] = {
        {"no points", 0, ' '},
        {"top-left dot", 0x2801, '\''},
        {"second row, right", 0x2810, '\''},
        {"upper half full", 0x281B, '\''},
        {"third row, left", 0x2804, '.'},
        {"bottom-right dot", 0x2880, '.'},
        {"lower half full", 0x28E4, '.'},
        {"top-left and bottom-right", 0x2881, ':'},
        {"second and third row", 0x2812 | 0x24, ':'},
        {"full block", 0x28FF, ':'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(asciiForBraille(c.braille), c.ascii);
    }
}

}  // namespace
}  // namespace zorbelix

#include "platform/centring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/screen.h"

namespace zorbelix {
namespace {

TEST(CentredColumn, StartsAtFortyLessHalfTheLengthRoundedDownNeverLeftOfColumnOne) {
    const struct {
        int length;
        int column;
    } cases[] = {{40, 20}, {11, 35}, {37, 22}, {29, 26}, {32, 24}, {56, 12}, {25, 28},
                 {24, 28}, {1, 40},  {0, 40},  {78, 1},  {79, 1},  {80, 1},  {200, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(centredColumn(c.length), c.column);
    }
}

// The text lands at its centred column of its row, a long one cut at column 80; the rest
// of the row and the next row stay as they were, in the text screen and the chart screen.
TEST(WriteCentred, WritesAtTheCentredColumnAndCutsAtTheEndOfTheRow) {
    const struct Case {
        const char* name;
        std::size_t length;
        int column;
    } cases[] = {
        {"a message of 13", 13, 34},     {"one character", 1, 40},      {"nothing", 0, 40},
        {"a chart title of 25", 25, 28}, {"77 characters", 77, 2},      {"78 characters", 78, 1},
        {"a full row", 80, 1},           {"longer than a row", 200, 1},
    };
    for (const bool graphics : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (graphics ? " on the chart screen" : ""));
            Screen screen;
            if (graphics) screen.graphicsMode();
            screen.moveCursor(13, 1);
            screen.putCharacters(std::string(80, '-'));
            writeCentred(screen, 12, std::string(c.length, 'A'));
            const std::size_t written = std::min<std::size_t>(c.length, 81 - c.column);
            EXPECT_EQ(screen.rowText(12), std::string(c.column - 1, ' ') +
                                              std::string(written, 'A') +
                                              std::string(81 - c.column - written, ' '));
            EXPECT_EQ(screen.rowText(13), std::string(80, '-'));
        }
    }
}

}  // namespace
}  // namespace zorbelix

/*
 * Tests listFiles, which writes the names matching a pattern from the print position, six to a
 * row, and returns whether the directory could be read. Each test makes empty files in a temporary
 * directory, lists them and compares padded rows and the cursor.
 */
#include "ui/file_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/disk.h"
#include "platform/screen.h"
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

using testing::TempDirectory;

class ListFilesTest : public ::testing::Test {
  protected:
    void makeFiles(int count) {
        for (int i = 1; i <= count; ++i) dir.write("F" + std::to_string(i) + ".STK", "");
    }
    // rowText returns whole rows, so expected text is padded with blanks to Screen::columns.
    static std::string padded(std::string text) {
        text.resize(Screen::columns, ' ');
        return text;
    }
    TempDirectory dir;
    // Built from dir's path, so dir must be declared first: members initialise in declaration
    // order.
    Disk disk{dir.path()};
    Screen screen;
};

TEST_F(ListFilesTest, SixNamesToARowThenTheLineEnds) {
    makeFiles(7);
    listFiles(screen, disk, "*.STK");
    EXPECT_EQ(screen.rowText(1),
              padded("F1      .STK F2      .STK F3      .STK F4      .STK F5      .STK "
                     "F6      .STK"));
    EXPECT_EQ(screen.rowText(2), padded("F7      .STK"));
    EXPECT_EQ(screen.cursorRow(), 3);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

// Six names fill row 1, which already ends the line, so the cursor stays at row 2.
TEST_F(ListFilesTest, AFullLastRowIsNotEndedTwice) {
    makeFiles(6);
    listFiles(screen, disk, "*.STK");
    EXPECT_EQ(screen.rowText(2), padded(""));
    EXPECT_EQ(screen.cursorRow(), 2);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(ListFilesTest, StartsAtThePrintPosition) {
    makeFiles(2);
    screen.moveCursor(10, 5);
    listFiles(screen, disk, "*.STK");
    EXPECT_EQ(screen.rowText(10), padded("    F1      .STK F2      .STK"));
    EXPECT_EQ(screen.cursorRow(), 11);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(ListFilesTest, NoMatchOrNoDriveWritesNothing) {
    const struct Case {
        const char* name;
        const char* pattern;
        bool listed;
    } cases[] = {
        {"no name matches", "*.STK", true},
        {"a drive without its directory", "B:*.STK", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No match still returns true; a drive without its directory returns false.
        EXPECT_EQ(listFiles(screen, disk, c.pattern), c.listed);
        EXPECT_EQ(screen.rowText(1), padded(""));
        EXPECT_EQ(screen.cursorColumn(), 1);
    }
}

}  // namespace
}  // namespace zorbelix

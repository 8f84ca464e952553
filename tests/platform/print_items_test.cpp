/*
 * Checks printItems, which lays out a list of print items (texts, numbers, zone steps, tab stops
 * and line ends) on a PrintTarget. RecordingTarget keeps each character and line end it receives
 * and counts a 1-based print column. Each test starts at a chosen column with startAt, prints,
 * then compares the recorded text and the column reached. The last two tests apply the same rules
 * on a Screen, where a row filled to column 80 stays open until the next item.
 */
#include "platform/print_items.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/screen.h"

namespace zorbelix {
namespace {

// A target that records what reaches it: characters as written, "\n" for each line end.
class RecordingTarget : public PrintTarget {
  public:
    // The width is what lineWidth reports; the cases below use 0 for a line with no limit.
    explicit RecordingTarget(int width) : width_(width) {}

    int lineWidth() const override { return width_; }
    int printColumn() const override { return column_; }
    void putCharacters(std::string_view cp437) override {
        written += cp437;
        // Every byte moves the column by one, control bytes included, so "ABC" from column 1
        // leaves column 4.
        column_ += static_cast<int>(cp437.size());
    }
    void endLine() override {
        written += '\n';
        column_ = 1;
    }

    // Moves the print position to `column` with dots, and forgets them.
    void startAt(int column) {
        // For column 5 this writes "...." and the column becomes 5.
        putCharacters(std::string(static_cast<std::size_t>(column - 1), '.'));
        // Only the recorded text is cleared and column_ keeps its value, so the item under test
        // starts at the chosen column and the dots never show up in written.
        written.clear();
    }

    std::string written;

  private:
    int width_;
    int column_ = 1;
};

constexpr int screenWidth = 80;
// A width of 0 stands for a file line: the cases below show neither a zone limit nor the fit rule
// for it.
constexpr int unlimited = 0;

TEST(PrintItems, WritesTextsAndNumbersInOrder) {
    RecordingTarget target(screenWidth);
    // "TOTAL" ends at column 5, the zone step pads to column 15 with nine blanks, and the number
    // gets a leading blank where a sign would go and one trailing blank.
    printItems(target, {"TOTAL", ZoneStep{}, 1300, EndLine{}});
    EXPECT_EQ(target.written,
              "TOTAL         "
              " 1300 "
              "\n");
}

TEST(PrintItems, NumberItemsAreNumberTextAndOneBlank) {
    struct Case {
        const char* name;
        PrintItem item;
        const char* text;
    };
    const Case cases[] = {
        {"integer zero", std::int16_t{0}, " 0 "},
        {"negative integer", -5, "-5 "},
        {"record count", 1300, " 1300 "},
        {"single", 2.5f, " 2.5 "},
        {"negative single", -2.5f, "-2.5 "},
        {"single below one", 0.5f, " .5 "},
        {"single in exponent form", 1e20f, " 1E+20 "},
        {"double", 1.0 / 3.0, " .3333333333333333 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // numberItemText and printing the same item must agree, so each case checks both.
        EXPECT_EQ(numberItemText(c.item), c.text);
        RecordingTarget target(screenWidth);
        // std::visit passes printItems the alternative the variant holds, so the item is printed
        // as if it had been written directly in the list.
        std::visit([&](const auto& value) { printItems(target, {value}); }, c.item);
        EXPECT_EQ(target.written, c.text);
    }
}

TEST(PrintItems, NumberItemTextRefusesOtherItems) {
    // Only number alternatives have a number text; a zone step throws, and so does a string even
    // when it looks like a number.
    EXPECT_THROW(numberItemText(ZoneStep{}), std::invalid_argument);
    EXPECT_THROW(numberItemText(std::string("5")), std::invalid_argument);
}

TEST(PrintItems, ZoneSteps) {
    struct Case {
        const char* name;
        int width;
        int column;
        const char* written;  // "\n" where the line ends
        int columnAfter;
    };
    // Zones start every 14 columns: 1, 15, 29, 43, 57, 71, 85, 99. On an 80-column line, a step
    // from column 57 or later ends the line and leaves column 1. On an unlimited line it moves on
    // to the next zone, so column 80 steps to 85.
    const Case cases[] = {
        {"column 1 to 15", screenWidth, 1, "              ", 15},
        {"column 14 to 15", screenWidth, 14, " ", 15},
        {"column 15 to 29", screenWidth, 15, "              ", 29},
        {"column 28 to 29", screenWidth, 28, " ", 29},
        {"column 44 to 57", screenWidth, 44, "             ", 57},
        {"column 56 to 57", screenWidth, 56, " ", 57},
        {"column 57 ends the line", screenWidth, 57, "\n", 1},
        {"column 60 ends the line", screenWidth, 60, "\n", 1},
        {"column 80 ends the line", screenWidth, 80, "\n", 1},
        {"file: column 57 to 71", unlimited, 57, "              ", 71},
        {"file: column 60 to 71", unlimited, 60, "           ", 71},
        {"file: column 80 to 85", unlimited, 80, "     ", 85},
        {"file: column 90 to 99", unlimited, 90, "         ", 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTarget target(c.width);
        target.startAt(c.column);
        printItems(target, {ZoneStep{}});
        EXPECT_EQ(target.written, c.written);
        EXPECT_EQ(target.printColumn(), c.columnAfter);
    }
}

TEST(PrintItems, TabStops) {
    struct Case {
        const char* name;
        int width;
        int column;
        int stop;
        std::string written;
        int columnAfter;
    };
    // A stop already passed ends the line and then pads with blanks up to the stop, so stop 10
    // from column 20 writes a line end and nine blanks. A stop at the current column writes
    // nothing.
    const Case cases[] = {
        {"blanks up to the stop", screenWidth, 1, 10, "         ", 10},
        {"already at the stop", screenWidth, 10, 10, "", 10},
        {"one before the stop", screenWidth, 9, 10, " ", 10},
        {"past the stop: new line first", screenWidth, 20, 10, "\n         ", 10},
        {"past column 1: new line only", screenWidth, 5, 1, "\n", 1},
        {"stop in the last column", screenWidth, 70, 80, "          ", 80},
        {"file: far stop", unlimited, 1, 100, std::string(99, ' '), 100},
        {"file: past the stop", unlimited, 120, 5, "\n    ", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTarget target(c.width);
        target.startAt(c.column);
        printItems(target, {TabStop{c.stop}});
        EXPECT_EQ(target.written, c.written);
        EXPECT_EQ(target.printColumn(), c.columnAfter);
    }
}

TEST(PrintItems, TheFitRule) {
    struct Case {
        const char* name;
        int width;
        int column;
        PrintItem item;
        std::string written;
    };
    // An item gets a line end first when it would run past column 80: "ABCDEF" from 75 ends at 80
    // and fits, but from 76 it would end at 81. A number counts its trailing blank, so " 12 " from
    // 78 would need column 81. Text longer than a whole line gets no line end at column 1, and
    // empty text never gets one.
    const Case cases[] = {
        {"text ending in column 80 fits", screenWidth, 75, std::string("ABCDEF"), "ABCDEF"},
        {"text one column too long", screenWidth, 76, std::string("ABCDEF"), "\nABCDEF"},
        {"number with its blank ending in column 80", screenWidth, 77, 12, " 12 "},
        {"number whose blank would not fit", screenWidth, 78, 12, "\n 12 "},
        {"long text at column 1 is not preceded by a new line", screenWidth, 1,
         std::string(100, 'x'), std::string(100, 'x')},
        {"long text elsewhere starts a new line", screenWidth, 2, std::string(100, 'x'),
         "\n" + std::string(100, 'x')},
        {"empty text always fits", screenWidth, 80, std::string(), ""},
        {"file lines have no limit", unlimited, 200, std::string("ABCDEF"), "ABCDEF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTarget target(c.width);
        target.startAt(c.column);
        std::visit([&](const auto& value) { printItems(target, {value}); }, c.item);
        EXPECT_EQ(target.written, c.written);
    }
}

TEST(PrintItems, StatementWithoutEndLineLeavesThePositionAfterItsText) {
    RecordingTarget target(screenWidth);
    // "AB" from column 1 and then " 5 " move the column to 6, and the line stays open for the next
    // statement.
    printItems(target, {"AB", 5});
    EXPECT_EQ(target.printColumn(), 6);
    printItems(target, {EndLine{}});
    EXPECT_EQ(target.written, "AB 5 \n");
    EXPECT_EQ(target.printColumn(), 1);
}

TEST(PrintItems, OnTheScreenAZoneStepAtColumn60GoesToTheNextRow) {
    Screen screen;
    screen.moveCursor(3, 60);
    // From column 60 the zone step ends the screen row, so "X" lands on row 4, column 1.
    printItems(screen, {ZoneStep{}, "X"});
    EXPECT_EQ(screen.cell(4, 1).glyph, 'X');
    EXPECT_EQ(screen.cursorRow(), 4);
    EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST(PrintItems, OnTheScreenAFullRowEndsBeforeTheNextItem) {
    Screen screen;
    screen.moveCursor(3, 71);
    // Ten A's fill columns 71 to 80 and leave the row full. "B" does not fit, and the single line
    // end it needs takes it to row 4 without leaving a blank row.
    printItems(screen, {std::string(10, 'A'), "B", EndLine{}});
    EXPECT_EQ(screen.rowText(3).substr(70), std::string(10, 'A'));
    EXPECT_EQ(screen.rowText(4).substr(0, 2), "B ");
    EXPECT_EQ(screen.cursorRow(), 5);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

}  // namespace
}  // namespace zorbelix

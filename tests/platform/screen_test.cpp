/*
 * Checks Screen, an emulated 80-by-25 text display that also has a 640-by-200 graphics mode.
 * putCharacters writes glyphs in the current colours at the cursor. A row filled to column 80
 * stays pending until the next character or line end, and ending a line on row 24 or 25 scrolls
 * rows 1 to 24 while row 25 stays put. In graphics mode each cell also records whether text was
 * written in it, and points and lines are clipped to the screen. The tests read the results back
 * through cell, rowText, rowUtf8, point and the screenRows and bitmapCrop dumps, and check that
 * version grows only when something shows differently.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/program_failure.h"
#include "support/screen_dump.h"

namespace zorbelix {
namespace {

using testing::bitmapCrop;
using testing::screenRows;

// Writes `text` at row, column.
void writeAt(Screen& screen, int row, int column, std::string_view text) {
    // The cursor moves first, so the text goes where the cursor is.
    screen.moveCursor(row, column);
    screen.putCharacters(text);
}

// The test fails if the action returns normally or throws a ProgramFailure with another failure;
// other exception types pass through.
void expectFailure(Failure expected, const std::function<void()>& action) {
    try {
        action();
        ADD_FAILURE() << "no failure";
    } catch (const ProgramFailure& failure) {
        EXPECT_EQ(failure.failure(), expected);
    }
}

// Rows 1-25 hold "ROW 1" .. "ROW 25".
void labelEveryRow(Screen& screen) {
    // Screen::rows is 25, so every row carries a label and rows 24 and 25 can be told apart after
    // a scroll.
    for (int row = 1; row <= Screen::rows; ++row) {
        writeAt(screen, row, 1, "ROW " + std::to_string(row));
    }
}

TEST(Screen, StartsBlankInTextModeWithTheCursorHome) {
    const Screen screen;
    EXPECT_EQ(screen.mode(), DisplayMode::Text);
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_TRUE(screen.cursorShape().visible);
    for (int row = 1; row <= Screen::rows; ++row) {
        EXPECT_EQ(screen.rowText(row), std::string(80, ' '));
    }
    // A Cell holds the glyph, foreground, background and written flag, and a fresh screen is all
    // blanks in colour 7 on 0.
    EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 7, 0, false}));
}

TEST(Screen, ClearingFillsWithBlanksInTheCurrentColours) {
    Screen screen;
    writeAt(screen, 10, 10, "OLD");
    screen.setColors(14, 1);
    // Clearing also moves the cursor home.
    screen.clearScreen();
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns; ++column) {
            ASSERT_EQ(screen.cell(row, column), (Cell{' ', 14, 1, false}));
        }
    }
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(Screen, TextTakesTheColoursSetBeforeIt) {
    Screen screen;
    screen.setColors(14, 1);
    screen.clearScreen();
    screen.moveCursor(25, 12);
    screen.setColors(1, 14);
    screen.putCharacters("AB");
    screen.setColors(14, 1);
    // Each character takes the colours in force when it is written, so the later setColors leaves
    // A and B in 1 on 14.
    EXPECT_EQ(screen.cell(25, 11), (Cell{' ', 14, 1, false}));
    EXPECT_EQ(screen.cell(25, 12), (Cell{'A', 1, 14, false}));
    EXPECT_EQ(screen.cell(25, 13), (Cell{'B', 1, 14, false}));
    EXPECT_EQ(screen.cell(25, 14), (Cell{' ', 14, 1, false}));
    EXPECT_EQ(screen.foreground(), 14);
    EXPECT_EQ(screen.background(), 1);
}

TEST(Screen, ColoursOutsideZeroToFifteenAreIllegal) {
    Screen screen;
    expectFailure(Failure::IllegalFunctionCall, [&] { screen.setColors(16, 1); });
    expectFailure(Failure::IllegalFunctionCall, [&] { screen.setColors(14, -1); });
    // A refused call leaves the colours as they were, with foreground 7.
    EXPECT_EQ(screen.foreground(), 7);
}

TEST(Screen, MoveCursorStaysOnTheScreen) {
    struct Case {
        int row;
        int column;
        bool legal;
    };
    const Case cases[] = {
        {1, 1, true},  {25, 80, true}, {12, 40, true},  {0, 1, false},   {26, 1, false},
        {1, 0, false}, {1, 81, false}, {-1, -1, false}, {25, 81, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        Screen screen;
        // Moving away from 1,1 first shows that a refused move leaves the cursor where it was.
        screen.moveCursor(5, 5);
        if (c.legal) {
            screen.moveCursor(c.row, c.column);
            EXPECT_EQ(screen.cursorRow(), c.row);
            EXPECT_EQ(screen.cursorColumn(), c.column);
        } else {
            expectFailure(Failure::IllegalFunctionCall,
                          [&] { screen.moveCursor(c.row, c.column); });
            EXPECT_EQ(screen.cursorRow(), 5);
            EXPECT_EQ(screen.cursorColumn(), 5);
        }
    }
}

TEST(Screen, CursorVisibilityAndShape) {
    Screen screen;
    screen.setCursorVisible(false);
    EXPECT_FALSE(screen.cursorShape().visible);
    screen.setCursorShape(0, 7);
    EXPECT_EQ(screen.cursorShape().startLine, 0);
    EXPECT_EQ(screen.cursorShape().stopLine, 7);
    expectFailure(Failure::IllegalFunctionCall, [&] { screen.setCursorShape(-1, 7); });
    // Start and stop lines must be 0 to 7, and a refused shape keeps the previous one.
    expectFailure(Failure::IllegalFunctionCall, [&] { screen.setCursorShape(0, 8); });
    EXPECT_EQ(screen.cursorShape().startLine, 0);
}

TEST(Screen, PrintingMovesThePrintPosition) {
    Screen screen;
    writeAt(screen, 7, 20, "HELLO");
    EXPECT_EQ(screen.rowText(7).substr(19, 6), "HELLO ");
    EXPECT_EQ(screen.cursorRow(), 7);
    EXPECT_EQ(screen.cursorColumn(), 25);
    // After "HELLO" from column 20, both the cursor and the print column stand at 25.
    EXPECT_EQ(screen.printColumn(), 25);
}

TEST(Screen, ControlBytesAreWrittenAsGlyphs) {
    Screen screen;
    writeAt(screen, 1, 1, "\x01\x0D\x0A\x07");
    // Control bytes are stored as glyphs and do not act as controls, so four bytes leave the
    // cursor at column 5.
    EXPECT_EQ(screen.rowText(1).substr(0, 4), "\x01\x0D\x0A\x07");
    EXPECT_EQ(screen.cursorColumn(), 5);
}

TEST(Screen, TextPastColumn80ContinuesOnTheNextRow) {
    Screen screen;
    writeAt(screen, 3, 1, std::string(80, 'A') + "BCDEF");
    // The 81st character first moves to row 4, column 1, so B to F take columns 1 to 5 and the
    // cursor ends at 6.
    EXPECT_EQ(screen.rowText(3), std::string(80, 'A'));
    EXPECT_EQ(screen.rowText(4).substr(0, 6), "BCDEF ");
    EXPECT_EQ(screen.cursorRow(), 4);
    EXPECT_EQ(screen.cursorColumn(), 6);
}

TEST(Screen, AFullRowWaitsForTheNextCharacter) {
    Screen screen;
    labelEveryRow(screen);
    // ABCDEF takes columns 75 to 80 of row 24.
    writeAt(screen, 24, 75, "ABCDEF");
    // Nothing scrolled: the row is full and the cursor stays in column 80.
    EXPECT_EQ(screen.rowText(1).substr(0, 6), "ROW 1 ");
    EXPECT_EQ(screen.rowText(24).substr(74), "ABCDEF");
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 80);
    // The cursor shows in column 80 while the print column is 81, which marks the row as full.
    EXPECT_EQ(screen.printColumn(), 81);

    // An end of line now advances once (here: one scroll).
    screen.endLine();
    EXPECT_EQ(screen.rowText(1).substr(0, 6), "ROW 2 ");
    EXPECT_EQ(screen.rowText(23).substr(74), "ABCDEF");
    EXPECT_EQ(screen.rowText(24), std::string(80, ' '));
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(Screen, FillingRow25ToColumn80DoesNotScroll) {
    Screen screen;
    labelEveryRow(screen);
    // Eighty characters fill row 25, but the wrap waits, so nothing scrolls.
    writeAt(screen, 25, 1, std::string(80, '='));
    EXPECT_EQ(screen.rowText(1).substr(0, 6), "ROW 1 ");
    EXPECT_EQ(screen.rowText(25), std::string(80, '='));
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 80);
}

TEST(Screen, MovingTheCursorEndsAFullRow) {
    Screen screen;
    writeAt(screen, 5, 80, "X");
    EXPECT_EQ(screen.printColumn(), 81);
    // Moving the cursor drops the pending wrap. The print column is 80 again, and "Y" overwrites
    // column 80 instead of going to row 6.
    screen.moveCursor(5, 80);
    EXPECT_EQ(screen.printColumn(), 80);
    screen.putCharacters("Y");
    EXPECT_EQ(screen.cell(5, 80).glyph, 'Y');
    EXPECT_EQ(screen.cell(6, 1).glyph, ' ');
}

TEST(Screen, EndLineGoesToColumn1OfTheNextRow) {
    Screen screen;
    writeAt(screen, 10, 30, "X");
    screen.endLine();
    EXPECT_EQ(screen.cursorRow(), 11);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(Screen, EndingTheLineOnRow24Or25ScrollsRows1To24) {
    // Both rows scroll the same way and leave the cursor on row 24.
    for (const int row : {24, 25}) {
        SCOPED_TRACE(row);
        Screen screen;
        labelEveryRow(screen);
        screen.setColors(14, 1);
        screen.moveCursor(row, 10);
        screen.endLine();
        EXPECT_EQ(screenRows(screen, 1, 3), "ROW 2\nROW 3\nROW 4");
        // Row 24 is blank after the scroll, and screenRows trims each row's trailing blanks, so it
        // shows as an empty line between ROW 24 and ROW 25.
        EXPECT_EQ(screenRows(screen, 22, 25), "ROW 23\nROW 24\n\nROW 25");
        // The new row 24 is blank in the current colours.
        EXPECT_EQ(screen.cell(24, 1), (Cell{' ', 14, 1, false}));
        // Row 25 is not part of the scroll, so it keeps its old colours, 7 on 0.
        EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 7, 0, false}));
        EXPECT_EQ(screen.cursorRow(), 24);
        EXPECT_EQ(screen.cursorColumn(), 1);
    }
}

TEST(Screen, QuestionsReachingTheBottomScrollTheScreen) {
    Screen screen;
    writeAt(screen, 23, 1, "FIRST");
    screen.endLine();
    screen.putCharacters("SECOND");
    screen.endLine();
    screen.putCharacters("THIRD");
    screen.endLine();
    screen.putCharacters("FOURTH");
    // From row 23, the second and third line ends each scroll once. The four lines end up on rows
    // 21 to 24, and row 25 stays empty.
    EXPECT_EQ(screenRows(screen, 21, 25), "FIRST\nSECOND\nTHIRD\nFOURTH\n");
}

TEST(Screen, PrintFormattedWritesTheMaskAtThePrintPosition) {
    Screen screen;
    screen.moveCursor(10, 5);
    screen.printFormatted("#####.##", 12.5);
    // The mask takes 8 columns from column 5, so the number is right-aligned with two decimals and
    // the cursor moves to 13.
    EXPECT_EQ(screen.rowText(10).substr(4, 8), "   12.50");
    EXPECT_EQ(screen.cursorColumn(), 13);
    screen.printFormatted("##", 100);
    // 100 is too wide for "##", so it is written whole after a "%" marker.
    EXPECT_EQ(screen.rowText(10).substr(12, 4), "%100");
}

TEST(Screen, RowsReadAsUtf8) {
    Screen screen;
    writeAt(screen, 1, 20, toCp437("╔══╗"));
    writeAt(screen, 2, 1, "A\xFF");
    // rowText gives the stored code-page bytes, while rowUtf8 converts them back to UTF-8.
    EXPECT_EQ(screen.rowText(1).substr(19, 4), "\xC9\xCD\xCD\xBB");
    EXPECT_EQ(screen.rowUtf8(1), std::string(19, ' ') + "╔══╗" + std::string(57, ' '));
    EXPECT_EQ(screenRows(screen, 1, 1), std::string(19, ' ') + "╔══╗");
    // The test expects the last byte to read back as U+00A0, two bytes in UTF-8, so three bytes
    // cover "A" and it.
    EXPECT_EQ(screen.rowUtf8(2).substr(0, 3), "A\u00A0");
}

TEST(Screen, ReadingOffTheScreen) {
    const Screen screen;
    // Reading a cell or row outside rows 1 to 25 or columns 1 to 80 throws, while point just
    // answers false outside 0 to 639 and 0 to 199.
    EXPECT_THROW(screen.cell(0, 1), std::out_of_range);
    EXPECT_THROW(screen.cell(1, 81), std::out_of_range);
    EXPECT_THROW(screen.rowText(26), std::out_of_range);
    EXPECT_THROW(screen.rowUtf8(0), std::out_of_range);
    EXPECT_FALSE(screen.point(-1, 0));
    EXPECT_FALSE(screen.point(640, 0));
    EXPECT_FALSE(screen.point(0, 200));
}

TEST(GraphicsScreen, SwitchingModesClears) {
    Screen screen;
    screen.setColors(14, 1);
    writeAt(screen, 3, 3, "TEXT");
    // Switching to graphics clears the text and moves the cursor home.
    screen.graphicsMode();
    EXPECT_EQ(screen.mode(), DisplayMode::Graphics);
    EXPECT_EQ(screen.rowText(3), std::string(80, ' '));
    EXPECT_EQ(screen.cursorRow(), 1);
    screen.plotPoint(5, 5);
    writeAt(screen, 10, 1, "CHART");

    // Switching back clears points and text again but keeps the colours, so the cleared cells are
    // 14 on 1.
    screen.textMode();
    EXPECT_EQ(screen.mode(), DisplayMode::Text);
    EXPECT_FALSE(screen.point(5, 5));
    EXPECT_EQ(screen.rowText(10), std::string(80, ' '));
    EXPECT_EQ(screen.cell(10, 1), (Cell{' ', 14, 1, false}));
    EXPECT_EQ(screen.foreground(), 14);
    EXPECT_EQ(screen.background(), 1);
}

TEST(GraphicsScreen, TextMarksTheCellsItWasWrittenIn) {
    Screen screen;
    screen.graphicsMode();
    // Only the cells text is written to are flagged, here columns 79 and 80.
    writeAt(screen, 2, 79, "AB");
    EXPECT_TRUE(screen.cell(2, 79).written);
    EXPECT_TRUE(screen.cell(2, 80).written);
    EXPECT_FALSE(screen.cell(2, 78).written);
    // A written blank shows as a blank; a cell with no text also reads as a blank.
    writeAt(screen, 3, 1, "A B");
    EXPECT_TRUE(screen.cell(3, 2).written);
    // Row 2 dumps as 78 blanks followed by AB, because unwritten cells read as blanks and only
    // trailing blanks are trimmed.
    EXPECT_EQ(screenRows(screen, 2, 3), std::string(78, ' ') + "AB\nA B");

    screen.clearScreen();
    // Clearing resets the written flags.
    EXPECT_FALSE(screen.cell(2, 79).written);
}

TEST(GraphicsScreen, ClearingSwitchesAllPointsOff) {
    Screen screen;
    screen.graphicsMode();
    // The corner-to-corner line lights points from the top row to the bottom one, so the check
    // covers points across the whole height.
    screen.drawLine(0, 0, 639, 199);
    screen.clearScreen();
    for (int y = 0; y < Screen::height; ++y) {
        for (int x = 0; x < Screen::width; ++x) ASSERT_FALSE(screen.point(x, y));
    }
}

TEST(GraphicsScreen, DrawLineIncludesBothEndPoints) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        const char* bitmap;  // points 0..7, 0..3
    };
    // Bitmaps show x from 0 to 7 across and y from 0 to 3 down, with # for a lit point. A shallow
    // line gets one point per column and a steep one one point per row, each at the position
    // nearest the exact line.
    const Case cases[] = {
        {"horizontal", 1, 1, 4, 1, "........\n.####...\n........\n........"},
        {"horizontal, right to left", 4, 1, 1, 1, "........\n.####...\n........\n........"},
        {"vertical", 2, 0, 2, 3, "..#.....\n..#.....\n..#.....\n..#....."},
        {"one point", 6, 2, 6, 2, "........\n........\n......#.\n........"},
        {"diagonal", 0, 0, 3, 3, "#.......\n.#......\n..#.....\n...#...."},
        {"diagonal upwards", 0, 3, 3, 0, "...#....\n..#.....\n.#......\n#......."},
        {"shallow: nearest point in each column", 0, 0, 7, 2,
         "##......\n..####..\n......##\n........"},
        {"steep: nearest point in each row", 0, 0, 1, 3, "#.......\n#.......\n.#......\n.#......"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        screen.graphicsMode();
        screen.drawLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(bitmapCrop(screen, 0, 0, 7, 3), c.bitmap);
    }
}

TEST(GraphicsScreen, PointsOffTheScreenAreSkipped) {
    Screen screen;
    screen.graphicsMode();
    // Off-screen points are skipped while the visible ones are drawn, so x from -5 to 2 leaves 0
    // to 2 lit.
    screen.drawLine(-5, 0, 2, 0);
    screen.drawLine(636, 199, 700, 199);
    screen.drawLine(-100, -100, -1, -1);
    screen.drawLine(1000000, 5, 2000000, 5);
    screen.plotPoint(640, 0);
    screen.plotPoint(0, -1);
    EXPECT_EQ(bitmapCrop(screen, 0, 0, 3, 0), "###.");
    EXPECT_EQ(bitmapCrop(screen, 635, 199, 639, 199), ".####");
    // Neither off-edge plotPoint wrapped onto column 0.
    EXPECT_EQ(bitmapCrop(screen, 0, 198, 0, 199), ".\n.");
}

TEST(GraphicsScreen, ALineFromFarAwayDrawsItsVisiblePart) {
    Screen screen;
    screen.graphicsMode();
    // Even with endpoints far beyond the edges, the visible span from 0 to 639 is drawn, on y 10
    // only.
    screen.drawLine(-30000, 10, 30000, 10);
    EXPECT_TRUE(screen.point(0, 10));
    EXPECT_TRUE(screen.point(639, 10));
    EXPECT_FALSE(screen.point(320, 9));
}

TEST(GraphicsScreen, ScrollingMovesTextAndPointsOfRows1To24) {
    Screen screen;
    screen.graphicsMode();
    writeAt(screen, 2, 1, "UP");
    // Each text row covers 8 point rows: y 8 lies in row 2, y 191 is the last of row 24, and y 195
    // lies in row 25.
    screen.plotPoint(3, 8);    // row 2
    screen.plotPoint(3, 191);  // row 24
    screen.plotPoint(3, 195);  // row 25
    screen.moveCursor(24, 1);
    // The scroll moves the text and points of rows 1 to 24 up by 8 points, so 8 goes to 0 and 191
    // to 183, while 195 in row 25 stays.
    screen.endLine();
    EXPECT_EQ(screenRows(screen, 1, 1), "UP");
    EXPECT_TRUE(screen.cell(1, 1).written);
    EXPECT_TRUE(screen.point(3, 0));
    EXPECT_FALSE(screen.point(3, 8));
    EXPECT_TRUE(screen.point(3, 183));
    EXPECT_FALSE(screen.point(3, 191));
    EXPECT_TRUE(screen.point(3, 195));
}

TEST(ScreenVersion, ChangesOnlyWhenSomethingShowsDifferently) {
    Screen screen;
    // With the cursor hidden, placing it shows nothing by itself.
    screen.setCursorVisible(false);
    screen.moveCursor(20, 36);
    screen.putCharacters("12:00:00");
    auto version = screen.version();

    // The clock writing the same time again.
    screen.moveCursor(20, 36);
    screen.putCharacters("12:00:00");
    // The same text at the same place changes no cell, so the version stays.
    EXPECT_EQ(screen.version(), version);
    screen.setColors(1, 14);
    screen.setColors(7, 0);
    // Changing colours without writing changes nothing that shows.
    EXPECT_EQ(screen.version(), version);

    screen.moveCursor(20, 36);
    screen.putCharacters("12:00:01");
    EXPECT_GT(screen.version(), version);
    version = screen.version();

    screen.setCursorVisible(true);
    // Showing the cursor changes what is seen, and once it shows, moving it does too.
    EXPECT_GT(screen.version(), version);
    version = screen.version();
    screen.moveCursor(1, 1);
    EXPECT_GT(screen.version(), version);
    version = screen.version();

    screen.graphicsMode();
    EXPECT_GT(screen.version(), version);
    version = screen.version();
    screen.plotPoint(1, 1);
    EXPECT_GT(screen.version(), version);
    version = screen.version();
    screen.plotPoint(1, 1);
    screen.drawLine(1, 1, 1, 1);
    // Lighting a point that is already lit, also through a one-point line, leaves the version as
    // it was.
    EXPECT_EQ(screen.version(), version);
}

TEST(ScreenDump, RowsAndBitmapCrops) {
    Screen screen;
    writeAt(screen, 1, 3, "AB  ");
    writeAt(screen, 3, 1, toCp437("│x│"));
    // The trailing blanks of "AB  " are trimmed, and the empty row 2 gives an empty line.
    EXPECT_EQ(screenRows(screen, 1, 3), "  AB\n\n│x│");
    screen.graphicsMode();
    screen.plotPoint(1, 0);
    screen.plotPoint(0, 1);
    // A crop lists its rows from top to bottom, each starting at the crop's left edge.
    EXPECT_EQ(bitmapCrop(screen, 0, 0, 2, 1), ".#.\n#..");
}

}  // namespace
}  // namespace zorbelix

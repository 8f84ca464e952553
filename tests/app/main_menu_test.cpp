/*
 * Tests for drawing and running the main menu, driven by a TestProgram whose scripted keys, fake
 * clock, directory and companion runner stand in for the machine. The tests check that the box is
 * drawn at fixed rows and columns, and that the clock on row 20 moves while keys that are not
 * function keys change nothing. F10 must delete ZORBELIX.INF and end with EndProgram. F6 and F8
 * either start their companion through the runner, which adds the file name to the hand-over file,
 * or throw RestartProgram and leave that file alone. A running menu returns only by an exception,
 * so each test ends on ScriptExhausted, EndProgram, ProgramStarted or RestartProgram.
 */
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "platform/program_control.h"
#include "support/test_program.h"

namespace zorbelix {
namespace {

using testing::TestProgram;

// Rows 7 to 19 each start with 11 blanks (indices 0 to 10), and the box text begins at index 11,
// which is the twelfth column.
TEST(MainMenu, BoxRowsStandAtColumnTwelve) {
    TestProgram t;
    drawMainMenu(t.program);
    const std::string pad(11, ' ');
    const std::string separator = "├────┼──────────────────────┼────┼──────────────────────┤";
    const std::string expected[] = {
        "                     ┌─────────────┐ ",
        "                     │  MAIN MENU  │ ",
        "┌────┬───────────────┴──────┬────┬─┴────────────────────┐",
        "│ F1 │ APPEND DATA          │ F2 │ MODIFY DATA          │",
        separator,
        "│ F3 │ PRINT DATA           │ F4 │ TREND ANALYSIS MENU  │",
        separator,
        "│ F5 │ CHANGE STOCK FILE    │ F6 │ NOT USED             │",
        separator,
        "│ F7 │ INSERT DATA          │ F8 │ NOT USED             │",
        separator,
        "│ F9 │ DELETE DATA          │ F10│ EXIT TO SYSTEM       │",
        "└────┴──────────────────────┴────┴──────────────────────┘",
    };
    // i runs over the 13 expected rows, so screen row 7 + i pairs with expected[i].
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(7 + i);
        const std::string row = t.row(7 + i);
        EXPECT_EQ(row.substr(0, 11), pad);
        EXPECT_EQ(row.substr(11, expected[i].size()), expected[i]);
    }
    // The title tab's corners meet the two "┴" of row 9 at columns 33 and 47.
    EXPECT_EQ(t.screen.cell(7, 33).glyph, 0xDA);  // ┌
    // Glyphs are compared as code page 437 bytes in the cell, not as the UTF-8 text that row()
    // gives.
    EXPECT_EQ(t.screen.cell(9, 33).glyph, 0xC1);
    EXPECT_EQ(t.screen.cell(9, 47).glyph, 0xC1);
    EXPECT_EQ(t.screen.cell(7, 47).glyph, 0xBF);
    // Drawing leaves all ten keys live, F6 and F8 included, even while they read NOT USED.
    for (int key = 1; key <= 10; ++key) EXPECT_TRUE(t.keyboard.isLive(key)) << key;
}

// The clock text is taken at the second read, and each read advances the fake clock by one. The
// final clock must therefore differ from it and keep the colons of a HH:MM:SS field at columns 35
// to 42.
TEST(MainMenu, ClockRunsAtRowTwentyAndOtherKeysChangeNothing) {
    TestProgram t;
    t.program.file.name = testing::historyNamed("XYZ");
    t.keys.type("ab1\r");
    int reads = 0;
    std::string firstClock;
    t.keys.onRead([&] {
        if (++reads == 2) firstClock = t.screen.rowText(20).substr(35, 8);
        t.clock.advance(1);
    });
    // No key in "ab1\r" leaves the menu, so only running out of script ends it.
    EXPECT_THROW(runMainMenu(t.program), ScriptExhausted);
    EXPECT_EQ(firstClock.size(), 8u);
    const std::string lastClock = t.screen.rowText(20).substr(35, 8);
    EXPECT_NE(lastClock, firstClock) << "the clock moved on";
    EXPECT_EQ(lastClock[2], ':');
    EXPECT_EQ(lastClock[5], ':');
    EXPECT_FALSE(t.screen.cursorShape().visible);
    // The typed keys must not echo: the area left of the title tab stays blank and row 10 never
    // shows "ab1".
    EXPECT_EQ(t.row(8).substr(11, 21), std::string(21, ' '));
    EXPECT_NE(t.row(8).find("│  MAIN MENU  │"), std::string::npos);
    EXPECT_EQ(t.row(10).find("ab1"), std::string::npos);
}

TEST(MainMenu, F10DeletesTheHandOverFileAndEnds) {
    // Both runs end with status 0 and no hand-over file, so F10 must also work when there is
    // nothing to delete.
    for (bool handOverPresent : {true, false}) {
        SCOPED_TRACE(handOverPresent);
        TestProgram t;
        if (handOverPresent) t.dir.write("ZORBELIX.INF", "\r\n");
        t.keys.pause();  // drawing the menu discards one waiting key
        t.keys.pressFunction(10);
        try {
            runMainMenu(t.program);
            FAIL() << "F10 must end the program";
        } catch (const EndProgram& end) {
            EXPECT_EQ(end.exitStatus, 0);
        }
        EXPECT_FALSE(t.dir.exists("ZORBELIX.INF"));
        // A blank row 10 shows that the screen was cleared before ending.
        EXPECT_EQ(t.row(10), std::string(80, ' ')) << "the screen was cleared";
    }
}

TEST(MainMenu, CompanionKeysStartTheirProgramOrStartOver) {
    struct Case {
        const char* name;
        int key;
        const char* program;
        bool present;          // the runner finds the program
        bool starts;           // and it starts
        const char* handOver;  // ZORBELIX.INF afterwards
    };
    // The hand-over file starts as the drive line "B\r\n". Only a successful start appends the
    // file name, which is written without its "B:" drive. A missing or failing companion leaves
    // the file unchanged and restarts the program.
    const Case cases[] = {
        {"F6 without its program", 6, "ZORBELXF", false, false, "B\r\n"},
        {"F8 without its program", 8, "ZORBELXI", false, false, "B\r\n"},
        {"F6 starts ZORBELXF with the file handed over", 6, "ZORBELXF", true, true,
         "B\r\nXYZ.STK\r\n"},
        {"F8 starts ZORBELXI with the file handed over", 8, "ZORBELXI", true, true,
         "B\r\nXYZ.STK\r\n"},
        {"F6 whose program will not start", 6, "ZORBELXF", true, false, "B\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.dir.write("ZORBELIX.INF", "B\r\n");
        t.program.file.name = testing::historyNamed("B:XYZ");
        t.program.choice = {"B", false};
        t.runner.companionsPresent = c.present;
        t.runner.succeeds = c.starts;
        t.keys.pause();
        t.keys.pressFunction(c.key);
        if (c.starts) {
            EXPECT_THROW(runMainMenu(t.program), testing::ProgramStarted);
        } else {
            EXPECT_THROW(runMainMenu(t.program), RestartProgram);
        }
        // The runner records a start attempt whenever the program is present, even when that start
        // then fails.
        const std::vector<std::string> started =
            c.present ? std::vector<std::string>{c.program} : std::vector<std::string>{};
        EXPECT_EQ(t.runner.started, started);
        EXPECT_EQ(t.dir.read("ZORBELIX.INF"), c.handOver);
    }
}

// The F6 and F8 labels on rows 14 and 16 follow runner.companionsPresent at the time the menu is
// drawn.
TEST(MainMenu, TheCompanionKeysAreNamedWhenTheirProgramsArePresent) {
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present);
        TestProgram t;
        t.runner.companionsPresent = present;
        drawMainMenu(t.program);
        const std::string f6 = present
                                   ? "│ F5 │ CHANGE STOCK FILE    │ F6 │ VIEW RECORDS         │"
                                   : "│ F5 │ CHANGE STOCK FILE    │ F6 │ NOT USED             │";
        const std::string f8 = present
                                   ? "│ F7 │ INSERT DATA          │ F8 │ IMPORT CSV FILE      │"
                                   : "│ F7 │ INSERT DATA          │ F8 │ NOT USED             │";
        EXPECT_EQ(t.row(14).substr(11, f6.size()), f6);
        EXPECT_EQ(t.row(16).substr(11, f8.size()), f8);
    }
}

}  // namespace
}  // namespace zorbelix

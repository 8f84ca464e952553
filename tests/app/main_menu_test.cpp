#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "platform/program_control.h"
#include "support/test_program.h"

namespace zorbelix {
namespace {

using testing::TestProgram;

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
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(7 + i);
        const std::string row = t.row(7 + i);
        EXPECT_EQ(row.substr(0, 11), pad);
        EXPECT_EQ(row.substr(11, expected[i].size()), expected[i]);
    }
    // The title tab's corners meet the two "┴" of row 9 at columns 33 and 47.
    EXPECT_EQ(t.screen.cell(7, 33).glyph, 0xDA);  // ┌
    EXPECT_EQ(t.screen.cell(9, 33).glyph, 0xC1);
    EXPECT_EQ(t.screen.cell(9, 47).glyph, 0xC1);
    EXPECT_EQ(t.screen.cell(7, 47).glyph, 0xBF);
    for (int key = 1; key <= 10; ++key) EXPECT_TRUE(t.keyboard.isLive(key)) << key;
}

TEST(MainMenu, ClockRunsAtRowTwentyAndOtherKeysChangeNothing) {
    TestProgram t;
    t.program.file.currentFileName = "XYZ";
    t.keys.type("ab1\r");
    int reads = 0;
    std::string firstClock;
    t.keys.onRead([&] {
        if (++reads == 2) firstClock = t.screen.rowText(20).substr(35, 8);
        t.clock.advance(1);
    });
    EXPECT_THROW(runMainMenu(t.program), ScriptExhausted);
    EXPECT_EQ(firstClock.size(), 8u);
    const std::string lastClock = t.screen.rowText(20).substr(35, 8);
    EXPECT_NE(lastClock, firstClock) << "the clock moved on";
    EXPECT_EQ(lastClock[2], ':');
    EXPECT_EQ(lastClock[5], ':');
    EXPECT_FALSE(t.screen.cursorShape().visible);
    EXPECT_EQ(t.row(8).substr(11, 21), std::string(21, ' '));
    EXPECT_NE(t.row(8).find("│  MAIN MENU  │"), std::string::npos);
    EXPECT_EQ(t.row(10).find("ab1"), std::string::npos);
}

TEST(MainMenu, F10DeletesTheHandOverFileAndEnds) {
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
        EXPECT_EQ(t.row(10), std::string(80, ' ')) << "the screen was cleared";
    }
}

TEST(MainMenu, CompanionKeysStartTheirProgramOrStartOver) {
    const struct {
        int key;
        const char* name;
    } cases[] = {{6, "ZORBELXF"}, {8, "ZORBELXI"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.keys.pause();
        t.keys.pressFunction(c.key);
        EXPECT_THROW(runMainMenu(t.program), RestartProgram);
        ASSERT_EQ(t.runner.started.size(), 1u);
        EXPECT_EQ(t.runner.started[0], c.name);

        TestProgram started;
        started.runner.succeeds = true;
        started.keys.pause();
        started.keys.pressFunction(c.key);
        EXPECT_THROW(runMainMenu(started.program), testing::ProgramStarted);
    }
}

}  // namespace
}  // namespace zorbelix

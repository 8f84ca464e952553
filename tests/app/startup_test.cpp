#include "app/startup.h"

#include <gtest/gtest.h>

#include <string>

#include "app/contribution_notice.h"
#include "platform/program_control.h"
#include "support/test_program.h"

namespace zorbelix {
namespace {

using testing::TestProgram;

enum class Ending { End, Restart, ScriptRanOut };

Ending runProgram(TestProgram& t) {
    try {
        startProgram(t.program);
    } catch (const EndProgram&) {
        return Ending::End;
    } catch (const RestartProgram&) {
        return Ending::Restart;
    } catch (const ScriptExhausted&) {
        return Ending::ScriptRanOut;
    }
    ADD_FAILURE() << "startProgram returned";
    return Ending::End;
}

// The screen as it stood when the program first asked for a key.
struct FirstScreen {
    explicit FirstScreen(TestProgram& t) {
        t.keys.onRead([this, &t] {
            if (rows.empty())
                for (int r = 1; r <= 25; ++r) rows.push_back(t.row(r));
        });
    }
    std::vector<std::string> rows;
};

TEST(Startup, FreshStartShowsTheNoticeThenAsksForTheDisk) {
    TestProgram t;
    FirstScreen first(t);
    t.keys.type(" ");      // dismisses the notice
    t.keys.type("\r");     // the current drive
    t.keys.type("XYZ\r");  // a file that does not exist yet
    t.keys.type("Y");      // create it
    t.keys.pause();        // drawing the menu discards one waiting key
    t.keys.pressFunction(10);
    EXPECT_EQ(runProgram(t), Ending::End);
    ASSERT_FALSE(first.rows.empty());
    EXPECT_NE(first.rows[21].find("Press any key to continue"), std::string::npos);
    EXPECT_TRUE(t.dir.exists("XYZ.STK"));
    EXPECT_EQ(t.dir.read("XYZ.STK"), std::string(63, ' ') + "\r\n");
    EXPECT_FALSE(t.dir.exists("ZORBELIX.INF")) << "F10 removes the hand-over file";
}

TEST(Startup, WithTheHandOverFileNoNoticeAndNoDiskQuestion) {
    TestProgram t;
    t.dir.write("ZORBELIX.INF", "\r\n");
    t.dir.write("ABC.STK", std::string(63, ' ') + "\r\n");
    FirstScreen first(t);
    t.keys.type("ABC\r");
    t.keys.pause();
    t.keys.pressFunction(10);
    EXPECT_EQ(runProgram(t), Ending::End);
    ASSERT_FALSE(first.rows.empty());
    for (const auto& row : first.rows) {
        EXPECT_EQ(row.find("Press any key"), std::string::npos);
        EXPECT_EQ(row.find("INPUT DISK"), std::string::npos);
    }
    EXPECT_NE(first.rows[6].find("ABC"), std::string::npos) << "the listing on row 7";
    EXPECT_NE(first.rows[9].find("INPUT STOCK HISTORY FILE NAME: ? "), std::string::npos)
        << "three rows below the one row of the listing";
}

TEST(Startup, AnEmptyFileNameEndsAndKeepsTheHandOverFile) {
    TestProgram t;
    t.dir.write("ZORBELIX.INF", "\r\n");
    t.keys.type("\r");
    EXPECT_EQ(runProgram(t), Ending::End);
    EXPECT_TRUE(t.dir.exists("ZORBELIX.INF"));
}

TEST(Startup, F6WithoutTheCompanionStartsOverWithoutNoticeOrDiskQuestion) {
    TestProgram t;
    t.dir.write("ABC.STK", std::string(63, ' ') + "\r\n");
    t.keys.type(" \rABC\r");
    t.keys.pause();
    t.keys.pressFunction(6);
    EXPECT_EQ(runProgram(t), Ending::Restart);
    EXPECT_TRUE(t.dir.exists("ZORBELIX.INF")) << "written by the file selection";

    // The start-up that follows: a fresh Program, the same disk.
    Program again(t.machine);
    FirstScreen first(t);
    t.keys.type("ABC\r");
    t.keys.pause();
    t.keys.pressFunction(10);
    try {
        startProgram(again);
    } catch (const EndProgram&) {
    }
    ASSERT_FALSE(first.rows.empty());
    EXPECT_NE(first.rows[9].find("INPUT STOCK HISTORY FILE NAME"), std::string::npos);
    for (const auto& row : first.rows) EXPECT_EQ(row.find("Press any key"), std::string::npos);
}

}  // namespace
}  // namespace zorbelix

/*
 * Tests how the program starts and ends. endingOf maps each exception that stops the program to an
 * exit status and message, and reportEscaped gives the last-resort status. Scripted runs of
 * startProgram on a TestProgram check a fresh start, a start with the hand-over file, an empty
 * file name and an F6 restart. Keys are queued on t.keys before the run. runProgram turns the
 * exception that stops startProgram into an Ending, and FirstScreen records the screen at the
 * first key read.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "app/contribution_notice.h"
#include "platform/keyboard.h"
#include "platform/program_control.h"
#include "platform/program_failure.h"
#include "support/test_program.h"

namespace zorbelix {
namespace {

using testing::TestProgram;

// ScriptRanOut means startProgram threw ScriptExhausted, so the queued keys were used up before an
// ending.
enum class Ending { End, Restart, ScriptRanOut };

// startProgram is expected to leave only by throwing. A plain return is recorded as a test failure
// and reported as End.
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
    // The callback runs on every key read, but it fills rows only while they are empty, so only
    // the first screen is kept. It captures this, so the FirstScreen must outlive the run.
    explicit FirstScreen(TestProgram& t) {
        t.keys.onRead([this, &t] {
            // Screen rows 1 to 25 are stored from index 0, so rows[21] holds screen row 22.
            if (rows.empty())
                for (int r = 1; r <= 25; ++r) rows.push_back(t.row(r));
        });
    }
    std::vector<std::string> rows;
};

TEST(Startup, EveryWayOutHasAnEnding) {
    struct NotAnException {};
    struct Case {
        const char* name;
        std::exception_ptr thrown;
        int status;
        std::string message;
    };
    // A signal ending gives status 128 plus the signal: 15 gives 143 and 1 gives 129.
    // TerminalClosed with no signal gives 0. Every other case gives 1, with the cause in brackets,
    // even for an object that is not a std::exception.
    const Case cases[] = {
        {"F10", std::make_exception_ptr(EndProgram{0}), 0, ""},
        {"an end with a status", std::make_exception_ptr(EndProgram{3}), 3, ""},
        {"the terminal closed", std::make_exception_ptr(TerminalClosed{}), 0, ""},
        {"SIGTERM", std::make_exception_ptr(TerminalClosed{15}), 143, ""},
        {"SIGHUP", std::make_exception_ptr(TerminalClosed{1}), 129, ""},
        {"a failure with its place",
         std::make_exception_ptr(ProgramFailure(Failure::DiskFull, "XYZ.STK")), 1,
         "Disk full (XYZ.STK)"},
        {"a failure without a place", std::make_exception_ptr(ProgramFailure(Failure::DiskFull)), 1,
         "Disk full"},
        {"out of memory", std::make_exception_ptr(std::bad_alloc()), 1, "Out of memory"},
        {"another exception", std::make_exception_ptr(std::runtime_error("boom")), 1,
         "Unprintable error (boom)"},
        {"a function key no menu caught", std::make_exception_ptr(FunctionKeyPressed{3}), 1,
         "Unprintable error (a function key was pressed)"},
        {"a restart outside the start-up loop", std::make_exception_ptr(RestartProgram{}), 1,
         "Unprintable error (the program was to start over)"},
        {"not an exception at all", std::make_exception_ptr(NotAnException{}), 1,
         "Unprintable error (an exception of unknown type)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The qualification selects the Ending that has status and message, not the local enum of
        // the same name.
        const zorbelix::Ending ending = endingOf(c.thrown);
        EXPECT_EQ(ending.status, c.status);
        EXPECT_EQ(ending.message, c.message);
    }
}

// An EndProgram{0} that reaches the last resort still gives 1, while a signal status of 143 passes
// through.
TEST(Startup, WhatEscapesToTheLastResortNeverEndsWithStatusZero) {
    EXPECT_EQ(reportEscaped(std::make_exception_ptr(std::runtime_error("boom"))), 1);
    EXPECT_EQ(reportEscaped(std::make_exception_ptr(EndProgram{0})), 1);
    EXPECT_EQ(reportEscaped(std::make_exception_ptr(TerminalClosed{15})), 143);
}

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
    // This is screen row 22.
    EXPECT_NE(first.rows[21].find("Press any key to continue"), std::string::npos);
    EXPECT_TRUE(t.dir.exists("XYZ.STK"));
    // A new stock history file is created holding one line of 63 spaces ending in CR LF. That is
    // the same content the next tests write for an existing file.
    EXPECT_EQ(t.dir.read("XYZ.STK"), std::string(63, ' ') + "\r\n");
    EXPECT_FALSE(t.dir.exists("ZORBELIX.INF")) << "F10 removes the hand-over file";
}

TEST(Startup, WithTheHandOverFileNoNoticeAndNoDiskQuestion) {
    TestProgram t;
    // With this file present, the start skips both the notice and the disk question.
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
    // An empty name at the first prompt ends the program without F10, and the hand-over file
    // stays.
    t.keys.type("\r");
    EXPECT_EQ(runProgram(t), Ending::End);
    EXPECT_TRUE(t.dir.exists("ZORBELIX.INF"));
}

TEST(Startup, F6WithoutTheCompanionStartsOverWithoutNoticeOrDiskQuestion) {
    TestProgram t;
    t.dir.write("ABC.STK", std::string(63, ' ') + "\r\n");
    // These keys are: a space for the notice, Return for the current drive, then the existing file
    // ABC. F6 in this setup ends with a restart.
    t.keys.type(" \rABC\r");
    t.keys.pause();
    t.keys.pressFunction(6);
    EXPECT_EQ(runProgram(t), Ending::Restart);
    EXPECT_TRUE(t.dir.exists("ZORBELIX.INF")) << "written by the file selection";

    // The start-up that follows: a fresh Program, the same disk.
    Program again(t.machine);
    // This FirstScreen is registered only after the first run, so it records the second start's
    // first screen.
    FirstScreen first(t);
    t.keys.type("ABC\r");
    t.keys.pause();
    t.keys.pressFunction(10);
    try {
        // The EndProgram from F10 is the expected way out. Any other exception escapes and fails
        // the test.
        startProgram(again);
    } catch (const EndProgram&) {
    }
    ASSERT_FALSE(first.rows.empty());
    EXPECT_NE(first.rows[9].find("INPUT STOCK HISTORY FILE NAME"), std::string::npos);
    for (const auto& row : first.rows) EXPECT_EQ(row.find("Press any key"), std::string::npos);
}

}  // namespace
}  // namespace zorbelix

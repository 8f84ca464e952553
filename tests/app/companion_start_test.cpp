// The companion programs: the binary under their names, and the way back to the main
// program with the history file they were handed.

#include "app/companion_start.h"

#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "platform/program_control.h"
#include "support/history_lines.h"
#include "support/test_program.h"

namespace zorbelix {
namespace {

TEST(CompanionStart, TheBinaryIsACompanionUnderItsName) {
    struct Case {
        const char* argument0;
        const char* companion;  // nullptr: the main program
    };
    const Case cases[] = {
        {"ZORBELXF", "ZORBELXF"},
        {"/opt/zorbelix/build/ZORBELXI", "ZORBELXI"},
        {"./zorbelxf", "ZORBELXF"},
        {"zorbelix", nullptr},
        {"/usr/bin/zorbelix", nullptr},
        {"ZORBELXF/zorbelix", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument0);
        const std::optional<CompanionProgram> companion = companionNamed(c.argument0);
        if (c.companion == nullptr) {
            EXPECT_FALSE(companion);
        } else {
            ASSERT_TRUE(companion);
            EXPECT_EQ(companion->name, c.companion);
        }
    }
}

// Back from a companion: the handed-over history opens at the main menu, and the hand-over
// file keeps the drive alone; a name the file question would refuse gets that question.
TEST(CompanionStart, TheMainProgramOpensTheFileItHandedOver) {
    struct Case {
        const char* name;
        std::string handOver;
        bool atMainMenu;
        std::string handOverAfter;
    };
    const Case cases[] = {
        {"a history on the current drive", "\r\nXYZ.STK\r\n", true, "\r\n"},
        {"a history on drive B", "B\r\nXYZ.STK\r\n", true, "B\r\n"},
        {"a name with a slash", "\r\n../XYZ.STK\r\n", false, "\r\n"},
        {"a name too long for the screen", "\r\nABCDEFGHIJKLMNOPQRSTU.STK\r\n", false, "\r\n"},
        {"the drive alone", "\r\n", false, "\r\n"},
        {"a second line that names no history file", "\r\nnot ours\r\n", false, "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestProgram t;
        std::filesystem::create_directory(t.dir.path() / "B");
        const std::string history = testing::fileBytes(testing::datedRecords(3));
        t.dir.write("XYZ.STK", history);
        t.dir.write("B/XYZ.STK", history);
        t.dir.write("ZORBELIX.INF", c.handOver);
        // The first key read: the main menu's first poll, or the file-name question.
        std::string firstScreen;
        t.keys.onRead([&] {
            if (firstScreen.empty())
                for (int r = 1; r <= 25; ++r) firstScreen += t.row(r) + "\n";
        });
        EXPECT_THROW(startProgram(t.program), ScriptExhausted);
        const bool asked = firstScreen.find("INPUT STOCK HISTORY FILE NAME") != std::string::npos;
        EXPECT_EQ(!asked, c.atMainMenu) << firstScreen;
        if (c.atMainMenu) {
            ASSERT_TRUE(t.program.file.name);
            EXPECT_EQ(t.program.file.name->baseName(), "XYZ");
            EXPECT_EQ(t.program.table.recordCount, 3);
        }
        EXPECT_EQ(t.dir.read("ZORBELIX.INF"), c.handOverAfter);
    }
}

}  // namespace
}  // namespace zorbelix

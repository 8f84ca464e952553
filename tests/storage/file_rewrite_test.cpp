/*
 * Tests that rewriteStockFile replaces history file XYZ with the lines of STK.TMP and removes that
 * file. It also tests that TemporaryFileGuard deletes STK.TMP however its scope is left.
 */
#include "storage/file_rewrite.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/program_failure.h"
#include "support/test_history.h"

namespace zorbelix {
namespace {

using testing::TestHistory;

class RewriteTest : public ::testing::Test {
  protected:
    RewriteTest() { t.useFile("XYZ"); }
    TestHistory t;
};

TEST_F(RewriteTest, TheHistoryFileGetsExactlyTheLinesOfTheTemporaryFile) {
    struct Case {
        const char* name;
        std::string temporary;
        std::string history;
    };
    const Case cases[] = {
        {"CR LF lines", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"no final line end", "a\r\nb", "a\r\nb\r\n"},
        {"an empty temporary file empties the history file", "", ""},
        {"long lines are copied whole", std::string(100, 'x') + "\r\n",
         std::string(100, 'x') + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are written again in each case, so no case depends on what an earlier one
        // left.
        t.dir.write("XYZ.STK", "old\r\n");
        t.dir.write("STK.TMP", c.temporary);
        rewriteStockFile(t.disk, t.file);
        EXPECT_EQ(t.dir.read("XYZ.STK"), c.history);
        EXPECT_FALSE(t.dir.exists("STK.TMP"));
    }
}

TEST_F(RewriteTest, WritesTheFileOnTheDataDriveFromTheCurrentDirectory) {
    t.useFile("b:XYZ");
    // With the "b:" prefix the history file lives in subdirectory B, while STK.TMP is still taken
    // from the top directory.
    t.dir.write("B/XYZ.STK", "old\r\n");
    t.dir.write("STK.TMP", "new\r\n");
    rewriteStockFile(t.disk, t.file);
    EXPECT_EQ(t.dir.read("B/XYZ.STK"), "new\r\n");
}

TEST_F(RewriteTest, WithoutATemporaryFileTheHistoryFileStaysAsItIs) {
    t.dir.write("XYZ.STK", "old\r\n");
    try {
        // Without STK.TMP the call must throw; reaching the next line means no failure was raised.
        rewriteStockFile(t.disk, t.file);
        ADD_FAILURE() << "no failure";
    } catch (const ProgramFailure& failure) {
        EXPECT_EQ(failure.failure(), Failure::FileNotFound);
    }
    EXPECT_EQ(t.dir.read("XYZ.STK"), "old\r\n");
}

TEST_F(RewriteTest, TheGuardRemovesTheTemporaryFileOnEveryWayOut) {
    struct Interrupted {};
    try {
        TemporaryFileGuard guard(t.disk);
        OutputFile file = t.disk.openForOutput(temporaryFileName);
        file.writeLine("half a change");
        // The file is closed before the throw, so only the guard is left to remove it.
        file.close();
        throw Interrupted{};
    } catch (const Interrupted&) {
    }
    EXPECT_FALSE(t.dir.exists("STK.TMP"));
    {
        // A guard with no temporary file to remove must end without throwing.
        TemporaryFileGuard guard(t.disk);  // nothing to remove: no complaint
    }
    EXPECT_FALSE(t.dir.exists("STK.TMP"));
}

}  // namespace
}  // namespace zorbelix

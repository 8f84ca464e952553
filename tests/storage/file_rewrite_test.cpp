#include "storage/file_rewrite.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/program_failure.h"
#include "support/test_program.h"

namespace zorbelix {
namespace {

using testing::TestProgram;

class RewriteTest : public ::testing::Test {
  protected:
    RewriteTest() { t.program.file.currentFileName = "XYZ"; }
    TestProgram t;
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
        t.dir.write("XYZ.STK", "old\r\n");
        t.dir.write("STK.TMP", c.temporary);
        rewriteStockFile(t.program);
        EXPECT_EQ(t.dir.read("XYZ.STK"), c.history);
        EXPECT_FALSE(t.dir.exists("STK.TMP"));
    }
}

TEST_F(RewriteTest, WritesTheFileOnTheDataDriveFromTheCurrentDirectory) {
    t.program.file.currentFileName = "b:XYZ";
    t.dir.write("B/XYZ.STK", "old\r\n");
    t.dir.write("STK.TMP", "new\r\n");
    rewriteStockFile(t.program);
    EXPECT_EQ(t.dir.read("B/XYZ.STK"), "new\r\n");
}

TEST_F(RewriteTest, WithoutATemporaryFileTheHistoryFileStaysAsItIs) {
    t.dir.write("XYZ.STK", "old\r\n");
    try {
        rewriteStockFile(t.program);
        ADD_FAILURE() << "no failure";
    } catch (const ProgramFailure& failure) {
        EXPECT_EQ(failure.failure(), Failure::FileNotFound);
    }
    EXPECT_EQ(t.dir.read("XYZ.STK"), "old\r\n");
}

TEST_F(RewriteTest, TheGuardRemovesTheTemporaryFileOnEveryWayOut) {
    struct Interrupted {};
    try {
        TemporaryFileGuard guard(t.program);
        OutputFile file = t.disk.openForOutput(temporaryFileName);
        file.writeLine("half a change");
        file.close();
        throw Interrupted{};
    } catch (const Interrupted&) {
    }
    EXPECT_FALSE(t.dir.exists("STK.TMP"));
    {
        TemporaryFileGuard guard(t.program);  // nothing to remove: no complaint
    }
    EXPECT_FALSE(t.dir.exists("STK.TMP"));
}

}  // namespace
}  // namespace zorbelix

/*
 * Tests of LineIndex, which splits the bytes of a history file into numbered lines, and of
 * LineIndex::ofFile, which reads a file whole or returns a FileRefusal giving the reason and the
 * file's shown name.
 */
#include "companions/line_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/program_failure.h"
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

TEST(LineIndex, LinesEndAsTheProgramReadsThem) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"CR LF", "A\r\nBC\r\n", {"A", "BC"}},
        {"no line end at the end", "A\r\nB", {"A", "B"}},
        {"LF alone and CR alone", "A\nB\rC", {"A", "B", "C"}},
        {"an empty line", "A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"a byte 26 ends the file", std::string("A\r\nB\x1A", 6) + "C\r\n", {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CR LF, a lone LF and a lone CR each end one line, and a last line without an end still
        // counts.
        const LineIndex index(c.bytes);
        ASSERT_EQ(index.lineCount(), static_cast<long>(c.lines.size()));
        for (std::size_t k = 0; k < c.lines.size(); ++k)
            EXPECT_EQ(index.line(static_cast<long>(k) + 1), c.lines[k]) << "line " << k + 1;
        EXPECT_EQ(index.line(0), "");
        EXPECT_EQ(index.line(index.lineCount() + 1), "");
    }
}

TEST(LineIndex, ReadsTheFileWholeOrSaysWhyNot) {
    testing::TempDirectory dir;
    dir.write("XYZ.STK", "A\r\nB\r\n");
    const Expected<LineIndex, FileRefusal> index =
        LineIndex::ofFile(dir.path() / "XYZ.STK", "XYZ.STK", realFileOperations());
    ASSERT_TRUE(index);
    EXPECT_EQ(index->lineCount(), 2);
    EXPECT_EQ(index->line(2), "B");

    std::filesystem::create_directory(dir.path() / "DIR.STK");
    struct Case {
        const char* file;
        FileRefusal::Reason reason;
    };
    for (const Case& c :
         {Case{"NONE.STK", FileRefusal::Missing}, Case{"DIR.STK", FileRefusal::NotAHistory}}) {
        const Expected<LineIndex, FileRefusal> refused =
            LineIndex::ofFile(dir.path() / c.file, c.file, realFileOperations());
        ASSERT_FALSE(refused) << c.file;
        EXPECT_EQ(refused.error().reason, c.reason) << c.file;
        EXPECT_EQ(refused.error().file, c.file);
    }
}

}  // namespace
}  // namespace zorbelix

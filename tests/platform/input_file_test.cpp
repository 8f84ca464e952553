// Reading text files line by line through the disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/program_failure.h"
#include "support/failure_of.h"
#include "support/file_lines.h"
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

namespace fs = std::filesystem;
using testing::failureOf;
using testing::TempDirectory;

// dir is declared before disk, so the temporary directory already exists when disk is built from
// its path; each test gets a fresh directory of its own.
class InputFileTest : public ::testing::Test {
  protected:
    std::vector<std::string> readAll(std::string_view name) {
        return testing::readAllLines(disk, name);
    }

    TempDirectory dir;
    Disk disk{dir.path()};
};

// CR LF together end one line, but LF then CR are two line ends. Byte 26 ends the file wherever it
// falls: the text before it on its line is kept, and if it starts a line no empty line is added.
// In "A\r\x1a\n" the CR ends "A" and the LF after byte 26 is never read.
TEST_F(InputFileTest, LinesEndAtCrLfCrOrLfAndByte26EndsTheFile) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"CR LF", "A\r\nB\r\n", {"A", "B"}},
        {"LF only", "A\nB\n", {"A", "B"}},
        {"CR only", "A\rB\r", {"A", "B"}},
        {"no final line end", "A\r\nB", {"A", "B"}},
        {"empty lines", "\r\n\r\n", {"", ""}},
        {"LF then CR: two line ends", "A\n\rB", {"A", "", "B"}},
        {"CR CR LF", "A\r\r\n", {"A", ""}},
        {"byte 26 inside a line",
         "A\r\nB\x1a"
         "C\r\nD\r\n",
         {"A", "B"}},
        {"byte 26 at a line start",
         "A\r\n\x1a"
         "B\r\n",
         {"A"}},
        {"byte 26 after CR", "A\r\x1a\n", {"A"}},
        {"empty file", "", {}},
        {"only byte 26", "\x1a", {}},
        {"binary bytes",
         std::string("\x01\x00\xff\x80\t\r\n", 7),
         {std::string("\x01\x00\xff\x80\t", 5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, so every case reads only its own bytes.
        dir.write("T.TXT", c.bytes);
        EXPECT_EQ(readAll("T.TXT"), c.lines);
    }
}

TEST_F(InputFileTest, ReadingPastTheEndFails) {
    dir.write("T.TXT", "A\r\n");
    // The file is written as T.TXT but opened as t.txt; the test expects the lowercase name to
    // find it.
    InputFile in = disk.openForInput("t.txt");
    EXPECT_FALSE(in.atEnd());
    EXPECT_EQ(in.readLine(), "A");
    EXPECT_TRUE(in.atEnd());
    // Once atEnd is true, reading again fails with InputPastEnd, and close leaves atEnd true and
    // reads still failing the same way.
    EXPECT_EQ(failureOf([&] { in.readLine(); }), static_cast<int>(Failure::InputPastEnd));
    in.close();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(failureOf([&] { in.readLine(); }), static_cast<int>(Failure::InputPastEnd));
}

TEST_F(InputFileTest, VeryLongLinesAreReadWhole) {
    const std::string longLine(100000, 'X');
    dir.write("LONG.TXT", longLine + "\r\nNEXT");
    EXPECT_EQ(readAll("LONG.TXT"), (std::vector<std::string>{longLine, "NEXT"}));
}

// Only the first mebibyte of an overlong line is kept; the other 100000 bytes of it are dropped up
// to its line end, and the next line is read in full.
TEST_F(InputFileTest, LinesPastOneMebibyteKeepTheirStart) {
    const std::size_t kept = 1024 * 1024;
    dir.write("HUGE.TXT", std::string(kept, 'K') + std::string(100000, 'D') + "\r\nNEXT\r\n");
    EXPECT_EQ(readAll("HUGE.TXT"), (std::vector<std::string>{std::string(kept, 'K'), "NEXT"}));
}

// Each length is one below or equal to a power of two, so the CR LF lands at or next to a block
// edge; with 4095, the CR is byte 4096 and the LF byte 4097, so a 4096-byte read would split the
// pair.
TEST_F(InputFileTest, LineEndSplitAcrossReadsIsOneLineEnd) {
    // Every CR LF, wherever it falls in the file, ends exactly one line.
    for (std::size_t length : {4095u, 8191u, 65535u, 65536u, 131071u}) {
        SCOPED_TRACE(length);
        const std::string line(length, 'A');
        dir.write("T.TXT", line + "\r\n" + "B\r\n");
        EXPECT_EQ(readAll("T.TXT"), (std::vector<std::string>{line, "B"}));
    }
}

// A missing file reports FileNotFound, and so does a missing file named with B:, while C: reports
// DiskNotReady. A directory named like a file still fails, and a failed open leaves no file
// counted as open.
TEST_F(InputFileTest, OpeningMissingFilesFails) {
    fs::create_directory(dir.path() / "B");
    fs::create_directory(dir.path() / "SUB.STK");
    EXPECT_EQ(failureOf([&] { disk.openForInput("NONE.STK"); }),
              static_cast<int>(Failure::FileNotFound));
    EXPECT_EQ(failureOf([&] { disk.openForInput("B:NONE.STK"); }),
              static_cast<int>(Failure::FileNotFound));
    EXPECT_EQ(failureOf([&] { disk.openForInput("C:NONE.STK"); }),
              static_cast<int>(Failure::DiskNotReady));
    EXPECT_NE(failureOf([&] { disk.openForInput("SUB.STK"); }), 0);
    EXPECT_EQ(disk.openFileCount(), 0);
}

}  // namespace
}  // namespace zorbelix

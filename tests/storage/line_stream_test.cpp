/*
 * Checks BytesLineSource against a table of byte sequences and checks that an InputFile from Disk
 * splits the same table identically. It also checks the CR LF output of StringLineSink and
 * LineSlots.
 */
#include "storage/line_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/disk.h"
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

// Reads until atEnd(), so an empty source or one starting with byte 26 gives no lines.
std::vector<std::string> linesOf(std::string_view bytes) {
    BytesLineSource source(bytes);
    std::vector<std::string> lines;
    while (!source.atEnd()) lines.emplace_back(source.readLine());
    return lines;
}

struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// CR, LF or CR LF each end one line, and LF CR ends two. A last line without an end is kept, and
// byte 26 ends the file wherever it stands, even between CR and LF.
const Case lineCases[] = {
    {"empty", "", {}},
    {"CR LF lines", "ab\r\ncd\r\n", {"ab", "cd"}},
    {"no final line end", "ab\r\ncd", {"ab", "cd"}},
    {"CR alone ends a line", "ab\rcd\r", {"ab", "cd"}},
    {"LF alone ends a line", "ab\ncd\n", {"ab", "cd"}},
    {"LF CR is two line ends", "ab\n\rcd", {"ab", "", "cd"}},
    {"empty lines", "\r\n\r\n", {"", ""}},
    {"CR CR LF", "ab\r\r\n", {"ab", ""}},
    {"byte 26 ends the file",
     "ab\r\n\x1a"
     "cd\r\n",
     {"ab"}},
    {"byte 26 inside a line",
     "ab\x1a"
     "cd",
     {"ab"}},
    {"byte 26 after CR, before LF", "ab\r\x1a\n", {"ab"}},
    {"byte 26 first",
     "\x1a"
     "ab",
     {}},
    {"NUL and high bytes are kept",
     std::string("a\0\xff", 3) + "\r\n",
     {std::string("a\0\xff", 3)}},
};

TEST(BytesLineSource, SplitsLinesByTheFileRules) {
    for (const Case& c : lineCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(linesOf(c.bytes), c.lines);
    }
}

// The storage code reads whole files at once; the rest of the program reads them
// through the disk. Both must see the same lines.
TEST(BytesLineSource, AgreesWithTheDiskLineReader) {
    testing::TempDirectory dir;
    Disk disk(dir.path());
    for (const Case& c : lineCases) {
        SCOPED_TRACE(c.name);
        // The same file is overwritten for each case.
        dir.write("F.TXT", c.bytes);
        InputFile file = disk.openForInput("F.TXT");
        std::vector<std::string> lines;
        while (!file.atEnd()) lines.push_back(file.readLine());
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(StringLineSink, EndsEachLineWithCrLf) {
    std::string bytes;
    StringLineSink sink(bytes);
    sink.writeLine("ab");
    sink.writeLine("");
    sink.writeLine("c");
    EXPECT_EQ(bytes, "ab\r\n\r\nc\r\n");
}

TEST(LineSlots, HoldsLinesCutTo63AndReadsThemBackInOrder) {
    LineSlots slots;
    slots.writeLine("ab");
    slots.writeLine("");
    slots.writeLine(std::string(70, 'x'));
    std::vector<std::string> lines;
    LineSlots::Reader reader(slots);
    while (!reader.atEnd()) lines.emplace_back(reader.readLine());
    EXPECT_EQ(lines, (std::vector<std::string>{"ab", "", std::string(63, 'x')}));
    // bytes() holds the cut text, each line followed by CR LF.
    EXPECT_EQ(slots.bytes(), "ab\r\n\r\n" + std::string(63, 'x') + "\r\n");
    slots.clear();
    // After clear() a new reader is at its end at once.
    EXPECT_TRUE(LineSlots::Reader(slots).atEnd());
}

}  // namespace
}  // namespace zorbelix

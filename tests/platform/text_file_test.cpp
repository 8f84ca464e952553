#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zorbelix {
namespace {

// The first stop at every place around the word and stretch boundaries, among bytes that
// differ from a stop only in their high bit or by one.
TEST(TextFile, LineLengthFindsTheFirstStopWherever) {
    for (const char stop : {'\r', '\n', endOfFileByte}) {
        for (const std::size_t at : {0, 1, 7, 8, 9, 15, 16, 62, 63, 64, 127, 128, 129, 300, 700}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(stop)) + " at " + std::to_string(at));
            std::string text;
            for (std::size_t i = 0; i < 800; ++i)
                text += static_cast<char>("\x8D\x8A\x9A\x0C\x0E\x19\x1B A"[i % 9]);
            text[at] = stop;
            text[at + 50] = '\n';  // a later stop never wins
            EXPECT_EQ(lineLength(text.data(), text.size()), at);
            EXPECT_EQ(lineLength(text.data(), at), at) << "no stop within the length";
        }
    }
    EXPECT_EQ(lineLength("", 0), 0u);
    EXPECT_EQ(lineLength("AB\r\nC", 5), 2u);
}

}  // namespace
}  // namespace zorbelix

namespace zorbelix {
namespace {

// The starts by the rule, one line at a time with lineLength: the reference lineStarts
// must agree with wherever the bytes fall against its blocks of 64.
std::vector<std::uint32_t> startsOneByOne(std::string_view bytes) {
    const std::size_t end = std::min(bytes.find(endOfFileByte), bytes.size());
    std::vector<std::uint32_t> starts;
    for (std::size_t at = 0; at < end;) {
        starts.push_back(static_cast<std::uint32_t>(at));
        at += lineLength(bytes.data() + at, end - at);
        if (at < end && bytes[at] == '\r' && at + 1 < end && bytes[at + 1] == '\n') ++at;
        ++at;
    }
    return starts;
}

// The lines by the rule, one at a time with lineLength, without their ends.
std::vector<std::string_view> linesOneByOne(std::string_view bytes) {
    const std::size_t end = std::min(bytes.find(endOfFileByte), bytes.size());
    std::vector<std::string_view> lines;
    for (const std::uint32_t start : startsOneByOne(bytes))
        lines.push_back(bytes.substr(start, lineLength(bytes.data() + start, end - start)));
    return lines;
}

TEST(TextFile, LineStarts) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::uint32_t> starts;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"CR LF lines", "A\r\nBC\r\n", {0, 3}},
        {"no end on the last line", "A\r\nB", {0, 3}},
        {"LF alone, CR alone", "A\nB\rC", {0, 2, 4}},
        {"CR CR LF", "A\r\r\nB", {0, 2, 4}},
        {"LF CR", "A\n\rB", {0, 2, 3}},
        {"empty lines", "\r\n\r\n", {0, 2}},
        {"a byte 26 first",
         std::string("\x1A"
                     "A\r\n",
                     4),
         {}},
        {"a byte 26 after a CR", std::string("A\r\x1A\nB", 5), {0}},
        {"CR LF across the edge of a block of 64", std::string(63, 'A') + "\r\nB", {0, 65}},
        {"a byte 26 at the edge of a block", std::string(63, 'A') + "\n\x1A\nB", {0}},
        {"a line that starts at the edge", std::string(63, 'A') + "\nB\r", {0, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lineStarts(c.bytes), c.starts);
        EXPECT_EQ(startsOneByOne(c.bytes), c.starts);
        EXPECT_EQ(linesOf(c.bytes), linesOneByOne(c.bytes));
    }
    // Every mix of line ends across block edges, as the one-by-one reading finds them.
    unsigned seed = 7;
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        const int length = static_cast<int>(seed % 300);
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            const unsigned pick = (seed >> 16) % 12;
            bytes += pick == 0 ? '\r' : pick == 1 ? '\n' : pick == 2 ? '\x8D' : 'A';
        }
        if (round % 10 == 9 && !bytes.empty()) bytes[bytes.size() / 2] = endOfFileByte;
        SCOPED_TRACE(round);
        EXPECT_EQ(lineStarts(bytes), startsOneByOne(bytes));
        EXPECT_EQ(linesOf(bytes), linesOneByOne(bytes));
    }
}

}  // namespace
}  // namespace zorbelix

/*
 * Tests the reading of what a terminal sends back to the picture queries. parseTerminalAnswers
 * gathers the device attributes, sixel and kitty support, the largest sixel size, the cell size
 * and any leftover bytes into a TerminalAnswers. answersComplete says whether the device
 * attributes answer has arrived, and terminalAnswerScan classifies the bytes after an Esc as a
 * whole answer, part of one, or no answer. The last test pins down terminalQueries as the four
 * queries joined in order.
 */
#include "terminal/terminal_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorbelix {
namespace {

// Sixel support is read from a 4 among the attributes after the first, which is why "4;6" gives
// false. Kitty counts only for an OK answer with id 31. Bytes outside complete answers, whether
// typed keys or a cut-off answer, end up in the other field. Cell size "6;20;10t" gives width 10
// and height 20. Of two sixel sizes, the larger is kept, and a refused geometry query ("?2;3;0S")
// leaves it empty.
TEST(TerminalAnswersTest, WhatTerminalsSendBack) {
    struct Case {
        const char* name;
        std::string bytes;
        TerminalAnswers
            expected;  // deviceAttributes, attributes, sixel, kitty, other, largest sixel, cell
    };
    const Case cases[] = {
        {"xterm as a VT340",
         "\x1b[?63;1;2;4;6;9;15;16;22;28;29c",
         {true, {63, 1, 2, 4, 6, 9, 15, 16, 22, 28, 29}, true, false, "", {}, {}}},
        {"xterm as a VT420 (no sixel)",
         "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
         {true, {64, 1, 2, 6, 9, 15, 16, 17, 18, 21, 22, 28}, false, false, "", {}, {}}},
        {"kitty: graphics OK, then its DA1",
         "\x1b_Gi=31;OK\x1b\\\x1b[?62;c",
         {true, {62}, false, true, "", {}, {}}},
        {"a terminal that refuses the format",
         "\x1b_Gi=31;EINVAL:unknown format\x1b\\\x1b[?62;4c",
         {true, {62, 4}, true, false, "", {}, {}}},
        {"VTE", "\x1b[?65;1;9c", {true, {65, 1, 9}, false, false, "", {}, {}}},
        {"class 4 is not sixel", "\x1b[?4;6c", {true, {4, 6}, false, false, "", {}, {}}},
        {"keys typed before and after",
         "ab\x1b[?62;4cq",
         {true, {62, 4}, true, false, "abq", {}, {}}},
        {"an answer to another query",
         "\x1b_Gi=7;OK\x1b\\\x1b[?1;2c",
         {true, {1, 2}, false, false, "", {}, {}}},
        {"nothing", "", {false, {}, false, false, "", {}, {}}},
        {"cut off by the timeout",
         "\x1b[?63;1;2;4",
         {false, {}, false, false, "\x1b[?63;1;2;4", {}, {}}},
        {"an unterminated kitty answer",
         "\x1b_Gi=31;OK",
         {false, {}, false, false, "\x1b_Gi=31;OK", {}, {}}},
        {"an arrow key", "\x1b[A", {false, {}, false, false, "\x1b[A", {}, {}}},
        {"xterm's largest sixel picture before its DA1",
         "\x1b[?2;0;800;480S\x1b[?63;4c",
         {true, {63, 4}, true, false, "", {800, 480}, {}}},
        {"xterm's sixel sizes now and at most: the larger is kept",
         "\x1b[?2;0;1000;800S\x1b[?2;0;1000;1000S\x1b[?63;4c",
         {true, {63, 4}, true, false, "", {1000, 1000}, {}}},
        {"the cell size in pixels",
         "\x1b[6;20;10t\x1b[?62;4c",
         {true, {62, 4}, true, false, "", {}, {10, 20}}},
        {"the geometry query refused",
         "\x1b[?2;3;0S\x1b[?63;4c",
         {true, {63, 4}, true, false, "", {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseTerminalAnswers(c.bytes), c.expected);
    }
}

// Only a device attributes answer ending in c completes the answers. A kitty answer alone does
// not, and neither does an arrow key. Keys typed before the answer do not matter.
TEST(TerminalAnswersTest, CompleteOnceTheDeviceAttributesHaveCome) {
    struct Case {
        std::string bytes;
        bool complete;
    };
    const Case cases[] = {
        {"", false},
        {"\x1b_Gi=31;OK\x1b\\", false},
        {"\x1b_Gi=31;OK\x1b\\\x1b[?62", false},
        {"\x1b_Gi=31;OK\x1b\\\x1b[?62;c", true},
        {"x\x1b[?1;2c", true},
        {"\x1b[A", false},
    };
    for (const Case& c : cases) EXPECT_EQ(answersComplete(c.bytes), c.complete) << c.bytes;
}

TEST(TerminalAnswersTest, AnswersPickedOutOfTheKeys) {
    struct Case {
        std::string afterEscape;
        AnswerScan scan;
    };
    const Case cases[] = {
        {"[?63;1;2;4;6;9;15;16;22;28;29c", AnswerScan::Whole},  // 35 bytes with its Esc
        {"[?63;1;2;4;6;9;15;16;2", AnswerScan::Partial},
        {"[?", AnswerScan::Partial},
        {"[?2;0;1000;1000S", AnswerScan::Whole},
        {"_Gi=31;OK\x1b\\", AnswerScan::Whole},
        {"_Gi=31;EINVAL:unknown format, a long message of the terminal", AnswerScan::Partial},
        {"_Gi=31;OK\x1b", AnswerScan::Partial},
        {"[6;20;10t", AnswerScan::Whole},
        {"[6;20;", AnswerScan::Partial},
        {"[6;5~", AnswerScan::NotAnswer},  // Ctrl+PgDn
        {"[6~", AnswerScan::NotAnswer},    // PgDn
        {"[A", AnswerScan::NotAnswer},
        {"[1;5F", AnswerScan::NotAnswer},
        {"3", AnswerScan::NotAnswer},
        {"", AnswerScan::NotAnswer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(terminalAnswerScan(c.afterEscape), c.scan) << c.afterEscape;
}

// The device attributes query goes last. Since completeness is judged on its answer, the answers
// to the earlier queries precede it when the terminal answers in the order asked. The kitty query
// carries id 31, the id parseTerminalAnswers accepts.
TEST(TerminalAnswersTest, TheQueriesAsSent) {
    EXPECT_EQ(std::string(terminalQueries),
              std::string(kittyGraphicsQuery) + std::string(largestSixelQuery) +
                  std::string(cellSizeQuery) + std::string(deviceAttributesQuery));
    EXPECT_EQ(std::string(kittyGraphicsQuery), "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\");
}

}  // namespace
}  // namespace zorbelix

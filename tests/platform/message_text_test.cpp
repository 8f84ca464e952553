/*
 * Checks that escapedForTerminal replaces C0 control bytes, DEL, C1 controls (raw or UTF-8
 * encoded) and bytes that are not valid UTF-8 with backslash escapes: \n, \r and \t for those
 * three, \xNN for the rest. Printable ASCII and valid printable UTF-8 pass unchanged, and
 * backslashes already in the text are not escaped again.
 */
#include "platform/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zorbelix {
namespace {

TEST(EscapedForTerminal, NoByteThatATerminalActsOnGetsThrough) {
    const struct Case {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain text stays", "close 12.5 is fine", "close 12.5 is fine"},
        {"an escape sequence", "ESC\x1b[2J9", "ESC\\x1b[2J9"},
        {"a forged second line", "12\nzorbelix import: done", "12\\nzorbelix import: done"},
        {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
        {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"a raw CSI byte (8-bit C1)",
         "a\x9b"
         "2J",
         "a\\x9b2J"},
        {"a C1 control in UTF-8",
         "a\xc2\x9b"
         "2J",
         "a\\xc2\\x9b2J"},
        {"a stray continuation byte", "a\x80z", "a\\x80z"},
        {"a cut UTF-8 sequence at the end", "a\xe2\x82", "a\\xe2\\x82"},
        {"an overlong encoding", "\xc0\xaf", "\\xc0\\xaf"},
        {"printable UTF-8 stays", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x88",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x88"},
        {"escaped text stays as it is", "a\\x1b\\n", "a\\x1b\\n"},
    };
    // The case name is streamed into the failure message, so a failing case is named.
    for (const Case& c : cases) EXPECT_EQ(escapedForTerminal(c.text), c.shown) << c.name;
}

}  // namespace
}  // namespace zorbelix

/*
 * Tests conversions between code page 437 bytes and Unicode. They cover single bytes to code
 * points and back, whole strings between UTF-8 and CP437, an ASCII fallback for plain output, and
 * appending one code point as UTF-8. Byte 0x00 shows as a blank, so it comes back as 0x20; every
 * other byte survives the round trip. Characters outside the page become '?', except control codes
 * and a few look-alikes that take the nearest glyph. Each byte of malformed UTF-8 becomes one '?'.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace zorbelix {
namespace {

TEST(Cp437, BytesShowAsTheirCodePageGlyphs) {
    struct Case {
        std::uint8_t byte;
        char32_t character;
    };
    const Case cases[] = {
        {0x00, U' '},      {0x01, U'\u263A'}, {0x02, U'\u263B'}, {0x0F, U'\u263C'},
        {0x10, U'\u25BA'}, {0x14, U'\u00B6'}, {0x1F, U'\u25BC'}, {0x20, U' '},
        {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'},
        {0x9E, U'\u20A7'}, {0x9F, U'\u0192'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'},
        {0xBA, U'\u2551'}, {0xBB, U'\u2557'}, {0xBC, U'\u255D'}, {0xC4, U'\u2500'},
        {0xC8, U'\u255A'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xDA, U'\u250C'},
        {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xEA, U'\u03A9'},
        {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(cp437ToUnicode(c.byte), c.character);
        // The reverse of 0x00 is 0x20, because its glyph is the same blank as the space.
        EXPECT_EQ(unicodeToCp437(c.character), c.byte == 0x00 ? 0x20 : c.byte);
    }
}

TEST(Cp437, EveryByteButZeroComesBackFromItsGlyph) {
    // The loop starts at 1, because byte 0 comes back as 0x20.
    for (int byte = 1; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(byte))), byte);
    }
}

TEST(Cp437, CharactersOutsideTheCodePage) {
    struct Case {
        const char* name;
        char32_t character;
        std::uint8_t byte;
    };
    // The last two cases are look-alikes: a character missing from the page maps to the byte whose
    // glyph resembles it, not to '?'.
    const Case cases[] = {
        {"euro sign", U'\u20AC', '?'},
        {"emoji", U'\U0001F600', '?'},
        {"rounded corner", U'\u256D', '?'},
        {"control codes stay themselves", U'\n', 0x0A},
        {"Greek beta for sharp s", U'\u03B2', 0xE1},
        {"ohm sign for omega", U'\u2126', 0xEA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unicodeToCp437(c.character), c.byte);
    }
}

TEST(Cp437, Utf8TextToBytesAndBack) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string cp437;
    };
    // The byte literals are split after hex escapes. A following letter such as 'a' or 'B' is a
    // hex digit and would otherwise be read as part of the escape.
    const Case cases[] = {
        {"double box", "╔═╗", "\xC9\xCD\xBB"},
        {"single box", "┌─┐│└┘", "\xDA\xC4\xBF\xB3\xC0\xD9"},
        {"plain text", "VERSION 1.2", "VERSION 1.2"},
        {"accents", "Ça été",
         "\x80"
         "a \x82t\x82"},
        {"empty", "", ""},
    };
    // Both directions are checked on each case, so for these strings the two conversions undo each
    // other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toCp437(c.utf8), c.cp437);
        EXPECT_EQ(cp437ToUtf8(c.cp437), c.utf8);
    }
}

TEST(Cp437, InvalidUtf8BecomesQuestionMarks) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string cp437;
    };
    const Case cases[] = {
        {"lone continuation byte",
         "A\x80"
         "B",
         "A?B"},
        {"cut-off sequence at the end", "A\xE2\x95", "A??"},
        {"cut-off sequence before ASCII",
         "\xE2\x95"
         "A",
         "??A"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"overlong three bytes", "\xE0\x80\xAF", "???"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"byte FF", "\xFF", "?"},
        {"valid after invalid", "\xFF╔", "?\xC9"},
    };
    // Only toCp437 is checked, since the question marks cannot convert back into the invalid
    // input.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toCp437(c.utf8), c.cp437);
    }
}

// All 256 bytes are converted in one string. The UTF-8 must contain no NUL, because 0x00 becomes a
// blank. Converting back changes only the first byte.
TEST(Cp437, NullAndAllBytesGiveValidUtf8) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    const std::string utf8 = cp437ToUtf8(all);
    EXPECT_EQ(utf8.find('\0'), std::string::npos);
    // Back again: every byte but 0x00 (a blank) survives the round trip.
    std::string expected = all;
    // The first byte is 0x00, which returns as a space.
    expected[0] = ' ';
    EXPECT_EQ(toCp437(utf8), expected);
}

TEST(Cp437, AsciiStandIns) {
    struct Case {
        std::uint8_t byte;
        char ascii;
    };
    const Case cases[] = {
        {'A', 'A'},  {' ', ' '},  {'~', '~'},  {0x00, ' '}, {0xFF, ' '}, {0xB3, '|'}, {0xBA, '|'},
        {0xC4, '-'}, {0xCD, '='}, {0xC9, '+'}, {0xBB, '+'}, {0xC8, '+'}, {0xBC, '+'}, {0xDA, '+'},
        {0xBF, '+'}, {0xC0, '+'}, {0xD9, '+'}, {0xC5, '+'}, {0xCE, '+'}, {0xB5, '+'}, {0xD8, '+'},
        {0x01, '?'}, {0x7F, '?'}, {0x80, '?'}, {0xB0, '?'}, {0xDB, '?'}, {0xE0, '?'}, {0xFE, '?'},
    };
    // From these cases: vertical box lines become '|', single horizontals '-', double horizontals
    // '=', and corners and junctions '+'. Other non-ASCII glyphs become '?', while 0x00 and 0xFF
    // become blanks.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(cp437ToAscii(c.byte), c.ascii);
    }
}

// Every length of UTF-8, at both ends of its range (the terminal view of a chart writes
// braille, three bytes; nothing may lose the four-byte form).
TEST(Cp437, Utf8OfEachLength) {
    const struct {
        char32_t code;
        const char* utf8;
    } cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x2800, "\xE2\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    // Each code point sits at the edge of a length range: 0x7F/0x80, 0x7FF/0x800, 0xFFFF/0x10000,
    // and the top at 0x10FFFF. The "x" prefix checks that appendUtf8 adds to the string rather
    // than replacing it.
    for (const auto& c : cases) {
        std::string out = "x";
        appendUtf8(out, c.code);
        EXPECT_EQ(out, std::string("x") + c.utf8) << "U+" << std::hex << static_cast<int>(c.code);
    }
}

}  // namespace
}  // namespace zorbelix

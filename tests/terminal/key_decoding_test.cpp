/*
 * Tests the key decoding in table form: decodeEscapeSequence turns the bytes after an Esc into a
 * Key, escapeSequenceIncomplete says whether more bytes must be awaited before decoding,
 * decodeCharacter turns one Unicode character into a typed or named key, and Utf8Assembler builds
 * characters from a byte stream fed one byte at a time. Each table row runs under SCOPED_TRACE, so
 * a failing expectation names its case.
 */
#include "terminal/key_decoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zorbelix {
namespace {

// The rows cover several terminal families for the same key. One digit after Esc is F1 to F9, with
// 0 as F10, but two digits are Unknown. Unrecognised or cut-short input still gives a Key named
// Unknown, never nothing.
TEST(KeyDecodingTest, EscapeSequences) {
    struct Case {
        const char* name;
        std::string afterEscape;
        Key key;
    };
    const Case cases[] = {
        {"Esc alone", "", Key::named(KeyName::Escape)},
        {"Esc 1 is F1", "1", Key::functionKey(1)},
        {"Esc 5 is F5", "5", Key::functionKey(5)},
        {"Esc 9 is F9", "9", Key::functionKey(9)},
        {"Esc 0 is F10", "0", Key::functionKey(10)},
        {"xterm F1", "OP", Key::functionKey(1)},
        {"xterm F4", "OS", Key::functionKey(4)},
        {"vt220 F5", "[15~", Key::functionKey(5)},
        {"vt220 F6", "[17~", Key::functionKey(6)},
        {"vt220 F10", "[21~", Key::functionKey(10)},
        {"rxvt F1", "[11~", Key::functionKey(1)},
        {"Linux console F1", "[[A", Key::functionKey(1)},
        {"Linux console F5", "[[E", Key::functionKey(5)},
        {"up", "[A", Key::named(KeyName::Up)},
        {"down, application mode", "OB", Key::named(KeyName::Down)},
        {"right", "[C", Key::named(KeyName::Right)},
        {"left", "[D", Key::named(KeyName::Left)},
        {"home", "[H", Key::named(KeyName::Home)},
        {"home vt220", "[1~", Key::named(KeyName::Home)},
        {"end", "[F", Key::named(KeyName::End)},
        {"end vt220", "[4~", Key::named(KeyName::End)},
        {"ctrl+end xterm", "[1;5F", Key::named(KeyName::CtrlEnd)},
        {"ctrl+end rxvt", "[8^", Key::named(KeyName::CtrlEnd)},
        {"insert", "[2~", Key::named(KeyName::Insert)},
        {"delete", "[3~", Key::named(KeyName::Delete)},
        {"page up", "[5~", Key::named(KeyName::PageUp)},
        {"page down", "[6~", Key::named(KeyName::PageDown)},
        {"shift+F1 is of no use", "[1;2P", Key::named(KeyName::Unknown)},
        {"alt+letter", "x", Key::named(KeyName::Unknown)},
        {"a sequence cut short", "[", Key::named(KeyName::Unknown)},
        {"two digits are no function key", "12", Key::named(KeyName::Unknown)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Esc itself is not part of the argument, so an empty string decodes as a lone Escape
        // key.
        EXPECT_EQ(decodeEscapeSequence(c.afterEscape), c.key);
    }
}

// A true result means the caller should wait for more bytes. For example "[1;5" is incomplete
// until its final "F" comes. A control byte such as "[\x01" ends the sequence, and a single "1" or
// "x" is complete at once.
TEST(KeyDecodingTest, WhereASequenceEnds) {
    struct Case {
        std::string afterEscape;
        bool incomplete;
    };
    const Case cases[] = {
        {"", true},     {"[", true},      {"[1", true},   {"[1;5", true}, {"[1;5F", false},
        {"[A", false},  {"[15~", false},  {"O", true},    {"OP", false},  {"O5", true},
        {"O5F", false}, {"[[", true},     {"[[A", false}, {"1", false},   {"x", false},
        {"[8^", false}, {"[\x01", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.afterEscape);
        EXPECT_EQ(escapeSequenceIncomplete(c.afterEscape), c.incomplete);
    }
}

// CR and LF both give Enter, and BS and DEL both give Backspace. Other control bytes pass through
// as typed bytes. Non-ASCII characters become their CP437 byte, for example é becomes 0x82.
TEST(KeyDecodingTest, TypedCharacters) {
    struct Case {
        const char* name;
        char32_t character;
        // Empty when the character has no CP437 byte, as for the euro sign or CJK.
        std::optional<Key> key;
    };
    const Case cases[] = {
        {"letter", U'a', Key::typed('a')},
        {"digit", U'7', Key::typed('7')},
        {"blank", U' ', Key::typed(' ')},
        {"question mark", U'?', Key::typed('?')},
        {"carriage return", U'\r', Key::named(KeyName::Enter)},
        {"line feed", U'\n', Key::named(KeyName::Enter)},
        {"BS", 0x08, Key::named(KeyName::Backspace)},
        {"DEL", 0x7F, Key::named(KeyName::Backspace)},
        {"tab", U'\t', Key::named(KeyName::Tab)},
        {"another control byte", 0x01, Key::typed(0x01)},
        {"e acute is CP437 0x82", U'é', Key::typed(0x82)},
        {"box corner is CP437 0xC9", U'╔', Key::typed(0xC9)},
        {"sharp s is CP437 0xE1", U'ß', Key::typed(0xE1)},
        {"euro sign has no CP437 byte", U'€', std::nullopt},
        {"CJK has no CP437 byte", U'中', std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeCharacter(c.character), c.key);
    }
}

// The expected outputs show that malformed input is dropped without a replacement character. This
// covers stray continuation bytes, invalid lead bytes, overlong forms, surrogates and values above
// U+10FFFF. A byte that cuts a sequence short is not lost: it is kept, or it starts a new
// sequence.
TEST(KeyDecodingTest, Utf8Bytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string characters;
    };
    const Case cases[] = {
        {"ASCII", "ab", U"ab"},
        {"two bytes", "\xC3\xA9", U"é"},
        {"three bytes", "\xE2\x95\x94", U"╔"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation byte dropped",
         "\x80"
         "a",
         U"a"},
        {"invalid lead bytes dropped",
         "\xFF\xFE"
         "a",
         U"a"},
        {"a character cut short by ASCII keeps the ASCII", "\xC3(", U"("},
        {"cut short by Enter keeps the Enter", "\xE2\x82\r", U"\r"},
        {"cut short by another character", "\xE2\xC3\xA9", U"é"},
        {"overlong form dropped",
         "\xC0\xAF"
         "a",
         U"a"},
        {"surrogate dropped",
         "\xED\xA0\x80"
         "a",
         U"a"},
        {"beyond U+10FFFF dropped",
         "\xF4\x90\x80\x80"
         "a",
         U"a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh assembler for each case, so that a half-built sequence cannot carry over into
        // the next case.
        Utf8Assembler assembler;
        std::u32string characters;
        for (char byte : c.bytes) {
            // Cast first: where char is signed, bytes from 0x80 up would otherwise be negative.
            // feed returns a value only when a character is complete.
            if (auto character = assembler.feed(static_cast<std::uint8_t>(byte))) {
                characters += *character;
            }
        }
        EXPECT_EQ(characters, c.characters);
    }
}

}  // namespace
}  // namespace zorbelix

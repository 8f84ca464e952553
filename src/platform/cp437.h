#pragma once
// Code page 437, the machine's character set. The screen model and all files hold CP437
// bytes; source code writes texts in UTF-8 and converts them with toCp437.
//
//   toCp437("╔═╗") -> "\xC9\xCD\xBB"      cp437ToUnicode(0xC9) -> U+2554

#include <cstdint>
#include <string>
#include <string_view>

namespace zorbelix {

// The Unicode character of a CP437 byte as the screen shows it: 0x01-0x1F and 0x7F as
// the classic glyphs (0x01 is ☺, 0x7F is ⌂), 0x00 as a blank (U+0020), 0xFF as U+00A0.
char32_t cp437ToUnicode(std::uint8_t byte);
// The CP437 byte of a Unicode character, or '?' when CP437 has none. Every glyph above
// maps back to its byte; U+0000-U+001F and U+007F map to the same bytes, and a few
// look-alikes are accepted too (Greek beta for ß, ohm sign for Ω, Greek mu for µ).
std::uint8_t unicodeToCp437(char32_t character);

// UTF-8 text to CP437 bytes; each byte of an invalid UTF-8 sequence (stray continuation,
// cut-off, overlong, surrogate, beyond U+10FFFF) becomes one '?'.
std::string toCp437(std::string_view utf8);
// Appends the UTF-8 bytes of `code` (at most U+10FFFF) to `out`: U+2800 -> E2 A0 80.
void appendUtf8(std::string& out, char32_t code);
// CP437 bytes to UTF-8 text.
std::string cp437ToUtf8(std::string_view cp437);
// A readable ASCII stand-in for a CP437 byte, for terminals without UTF-8: printable
// ASCII unchanged; box lines as - (single across), = (double across), | (single or double
// down), + (corners, tees and crosses); 0x00 and 0xFF as blanks; all else as '?'.
char cp437ToAscii(std::uint8_t byte);

}  // namespace zorbelix

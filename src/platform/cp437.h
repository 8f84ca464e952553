#pragma once
// Code page 437, the machine's character set. The screen model and all files hold CP437
// bytes; source code writes texts in UTF-8 and converts them with toCp437.
//
//   toCp437("╔═╗") -> "\xC9\xCD\xBB"      cp437ToUnicode(0xC9) -> U+2554

#include <cstdint>
#include <string>
#include <string_view>

namespace zorbelix {

// The Unicode character of a CP437 byte (0x00-0x1F as the classic glyphs: 0x01 is ☺).
char32_t cp437ToUnicode(std::uint8_t byte);
// The CP437 byte of a Unicode character, or '?' when CP437 has none.
std::uint8_t unicodeToCp437(char32_t character);

// UTF-8 text to CP437 bytes; invalid UTF-8 sequences become '?'.
std::string toCp437(std::string_view utf8);
// CP437 bytes to UTF-8 text.
std::string cp437ToUtf8(std::string_view cp437);
// A readable ASCII stand-in for a CP437 byte, for terminals without UTF-8
// (box lines as + - | and =, other non-ASCII bytes as '?').
char cp437ToAscii(std::uint8_t byte);

}  // namespace zorbelix

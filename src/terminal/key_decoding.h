#pragma once
// Key decoding: turning what the terminal sends into keys, without a terminal: the pieces the
// terminal key source puts together, kept pure so that tests can feed them bytes.
//
//   decodeEscapeSequence("[1;5F") -> Ctrl+End     decodeEscapeSequence("") -> Esc
//   decodeEscapeSequence("3")     -> F3 (Esc then a digit: 1-9 F1-F9, 0 F10)
//   decodeCharacter(U'é')         -> the CP437 byte 0x82
//   decodeCharacter(U'€')         -> nothing (CP437 has no such character)

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/key.h"

namespace zorbelix {

// Whether the bytes that followed an Esc can still grow into a longer sequence
// (false once they form a whole one, or can never form one).
bool escapeSequenceIncomplete(std::string_view afterEscape);

// The key an Esc and the bytes after it stand for. Nothing after it: Esc itself; a
// single digit: F1-F10; the cursor and editing keys in the usual xterm, vt220, rxvt and
// Linux console forms; anything else is KeyName::Unknown.
Key decodeEscapeSequence(std::string_view afterEscape);

// A typed character: Enter for CR and LF, Backspace for BS and DEL, Tab; any other
// control byte as itself; other characters as their CP437 byte, nothing for a character
// CP437 lacks. (Esc starts a sequence and is not decoded here.)
std::optional<Key> decodeCharacter(char32_t character);

// Puts UTF-8 characters together from the bytes the terminal sends, one at a time.
// Bytes that are not valid UTF-8 (a stray continuation byte, a character cut short,
// an overlong form, a surrogate) are dropped; a byte that breaks off a character
// starts afresh, so a typed Enter after a broken character is not lost.
class Utf8Assembler {
  public:
    // The character that `byte` completes; nothing while one is under way or when the
    // byte is dropped.
    std::optional<char32_t> feed(std::uint8_t byte);
    bool midCharacter() const { return remaining_ > 0; }
    void reset() { remaining_ = 0; }

  private:
    char32_t character_ = 0;
    char32_t smallest_ = 0;  // below this the form is overlong
    int remaining_ = 0;      // continuation bytes still to come
};

}  // namespace zorbelix

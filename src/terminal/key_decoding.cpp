#include "terminal/key_decoding.h"

#include <array>
#include <utility>

#include "platform/cp437.h"

namespace zorbelix {

namespace {

bool isCsiParameter(char c) { return c >= 0x20 && c <= 0x3F; }
bool isCsiFinal(char c) { return c >= 0x40 && c <= 0x7E; }

constexpr std::array<std::pair<std::string_view, KeyName>, 42> namedSequences{{
    // Cursor keys, normal and application mode.
    {"[A", KeyName::Up},
    {"[B", KeyName::Down},
    {"[C", KeyName::Right},
    {"[D", KeyName::Left},
    {"OA", KeyName::Up},
    {"OB", KeyName::Down},
    {"OC", KeyName::Right},
    {"OD", KeyName::Left},
    // Home and End: xterm, vt220, rxvt, Linux console.
    {"[H", KeyName::Home},
    {"OH", KeyName::Home},
    {"[1~", KeyName::Home},
    {"[7~", KeyName::Home},
    {"[F", KeyName::End},
    {"OF", KeyName::End},
    {"[4~", KeyName::End},
    {"[8~", KeyName::End},
    // Ctrl+End: xterm (with and without the cursor-key modifier), rxvt.
    {"[1;5F", KeyName::CtrlEnd},
    {"O5F", KeyName::CtrlEnd},
    {"[4;5~", KeyName::CtrlEnd},
    {"[8;5~", KeyName::CtrlEnd},
    {"[8^", KeyName::CtrlEnd},
    {"[4^", KeyName::CtrlEnd},
    // Insert, Delete.
    {"[2~", KeyName::Insert},
    {"[3~", KeyName::Delete},
    // Page Up, Page Down.
    {"[5~", KeyName::PageUp},
    {"[6~", KeyName::PageDown},
    // Keypad Enter in application mode.
    {"OM", KeyName::Enter},
    // Back-tab and the like are of no use: left to Unknown.
}};

constexpr std::array<std::pair<std::string_view, int>, 22> functionSequences{{
    // xterm and vt100.
    {"OP", 1},
    {"OQ", 2},
    {"OR", 3},
    {"OS", 4},
    // vt220 and rxvt.
    {"[11~", 1},
    {"[12~", 2},
    {"[13~", 3},
    {"[14~", 4},
    {"[15~", 5},
    {"[17~", 6},
    {"[18~", 7},
    {"[19~", 8},
    {"[20~", 9},
    {"[21~", 10},
    // Linux console.
    {"[[A", 1},
    {"[[B", 2},
    {"[[C", 3},
    {"[[D", 4},
    {"[[E", 5},
    // Some terminals send F1-F4 in the CSI form.
    {"[P", 1},
    {"[Q", 2},
    {"[S", 4},
}};

}  // namespace

bool escapeSequenceIncomplete(std::string_view afterEscape) {
    if (afterEscape.empty()) return true;
    const char introducer = afterEscape.front();
    const std::string_view rest = afterEscape.substr(1);
    if (introducer == 'O') {
        // SS3: one final byte, possibly after modifier digits ("O5F").
        for (char c : rest) {
            if (!(c >= '0' && c <= '9')) return false;
        }
        return true;
    }
    if (introducer != '[') return false;  // Esc and one character
    if (rest.empty()) return true;
    // The Linux console's "[[A" takes one more byte after the second bracket.
    if (rest.front() == '[') return rest.size() < 2;
    for (char c : rest) {
        // A final byte ends the sequence; any other byte means it is not one at all.
        if (isCsiFinal(c) || !isCsiParameter(c)) return false;
    }
    return true;
}

Key decodeEscapeSequence(std::string_view afterEscape) {
    if (afterEscape.empty()) return Key::named(KeyName::Escape);
    if (afterEscape.size() == 1 && afterEscape[0] >= '0' && afterEscape[0] <= '9') {
        const int digit = afterEscape[0] - '0';
        return Key::functionKey(digit == 0 ? 10 : digit);
    }
    for (const auto& [sequence, name] : namedSequences) {
        if (sequence == afterEscape) return Key::named(name);
    }
    for (const auto& [sequence, n] : functionSequences) {
        if (sequence == afterEscape) return Key::functionKey(n);
    }
    return Key::named(KeyName::Unknown);
}

std::optional<Key> decodeCharacter(char32_t character) {
    switch (character) {
        case U'\r':
        case U'\n':
            return Key::named(KeyName::Enter);
        case 0x08:
        case 0x7F:
            return Key::named(KeyName::Backspace);
        case U'\t':
            return Key::named(KeyName::Tab);
        default:
            break;
    }
    if (character < 0x20) return Key::typed(static_cast<std::uint8_t>(character));
    if (character < 0x7F) return Key::typed(static_cast<std::uint8_t>(character));
    const std::uint8_t byte = unicodeToCp437(character);
    if (byte == '?') return std::nullopt;
    return Key::typed(byte);
}

std::optional<char32_t> Utf8Assembler::feed(std::uint8_t byte) {
    if (remaining_ > 0) {
        if ((byte & 0xC0) == 0x80) {
            character_ = (character_ << 6) | (byte & 0x3F);
            if (--remaining_ > 0) return std::nullopt;
            const bool valid = character_ >= smallest_ && character_ <= 0x10FFFF &&
                               !(character_ >= 0xD800 && character_ <= 0xDFFF);
            if (valid) return character_;
            return std::nullopt;
        }
        remaining_ = 0;  // cut short: the byte starts afresh
    }
    if (byte < 0x80) return byte;
    if ((byte & 0xE0) == 0xC0) {
        character_ = byte & 0x1F;
        smallest_ = 0x80;
        remaining_ = 1;
    } else if ((byte & 0xF0) == 0xE0) {
        character_ = byte & 0x0F;
        smallest_ = 0x800;
        remaining_ = 2;
    } else if ((byte & 0xF8) == 0xF0) {
        character_ = byte & 0x07;
        smallest_ = 0x10000;
        remaining_ = 3;
    }
    // Anything else (a stray continuation byte, 0xF8-0xFF) is dropped.
    return std::nullopt;
}

}  // namespace zorbelix

#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zorbelix {

namespace {

// Code page 437 as shown on the machine's screen: 0x00 and 0xFF are blanks, 0x01-0x1F
// and 0x7F are the classic glyphs rather than control codes.
// clang-format off
constexpr std::array<char32_t, 256> cp437Table = {
    // 0x00
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    // 0x10
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    // 0x30
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    // 0x40
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    // 0x50
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    // 0x60
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    // 0x70
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    // 0x90
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    // 0xA0
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    // 0xC0
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    // 0xD0
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    // 0xF0
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
// clang-format on

using ReverseEntry = std::pair<char32_t, std::uint8_t>;

// Unicode -> CP437, sorted by character: every glyph of the table, the ASCII control
// codes as themselves, and a few look-alikes that texts commonly use instead.
constexpr auto reverseTable = [] {
    std::array<ReverseEntry, 255 + 32 + 1 + 6> entries{};
    std::size_t count = 0;
    for (std::size_t byte = 1; byte < 256; ++byte) {
        entries[count++] = {cp437Table[byte], static_cast<std::uint8_t>(byte)};
    }
    for (char32_t control = 0; control < 0x20; ++control) {
        entries[count++] = {control, static_cast<std::uint8_t>(control)};
    }
    entries[count++] = {U'\x7F', 0x7F};
    entries[count++] = {U'\u03B2', 0xE1};  // Greek beta, drawn like the sharp s
    entries[count++] = {U'\u03BC', 0xE6};  // Greek mu, for the micro sign
    entries[count++] = {U'\u2126', 0xEA};  // ohm sign, for omega
    entries[count++] = {U'\u2211', 0xE4};  // summation, for sigma
    entries[count++] = {U'\u2208', 0xEE};  // element of, for epsilon
    entries[count++] = {U'\u2205', 0xED};  // empty set, for phi
    std::sort(entries.begin(), entries.end());
    return entries;
}();

// The code point of the UTF-8 sequence at `text[position]`, advancing `position`;
// invalidSequence for a malformed one, of which only the first byte is consumed.
constexpr char32_t invalidSequence = 0xFFFFFFFF;

char32_t decodeUtf8(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 1;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 2;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 3;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return invalidSequence;
    }
    std::size_t next = position;
    for (int i = 0; i < length; ++i, ++next) {
        if (next >= text.size()) return invalidSequence;
        const auto continuation = static_cast<unsigned char>(text[next]);
        if ((continuation & 0xC0) != 0x80) return invalidSequence;
        code = (code << 6) | (continuation & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return invalidSequence;
    }
    position = next;
    return code;
}

}  // namespace

char32_t cp437ToUnicode(std::uint8_t byte) { return cp437Table[byte]; }

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::uint8_t unicodeToCp437(char32_t character) {
    const auto found =
        std::lower_bound(reverseTable.begin(), reverseTable.end(), ReverseEntry{character, 0});
    if (found != reverseTable.end() && found->first == character) return found->second;
    return '?';
}

std::string toCp437(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t position = 0; position < utf8.size();) {
        const char32_t code = decodeUtf8(utf8, position);
        out += static_cast<char>(code == invalidSequence ? '?' : unicodeToCp437(code));
    }
    return out;
}

std::string cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (const char byte : cp437) appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    return out;
}

char cp437ToAscii(std::uint8_t byte) {
    if (byte == 0x00 || byte == 0xFF) return ' ';
    if (byte >= 0x20 && byte < 0x7F) return static_cast<char>(byte);
    switch (byte) {
        case 0xB3:  // │
        case 0xBA:  // ║
            return '|';
        case 0xC4:  // ─
            return '-';
        case 0xCD:  // ═
            return '=';
        default:
            break;
    }
    // Corners, tees and crosses of the single, double and mixed box lines.
    if ((byte >= 0xB4 && byte <= 0xBF) || (byte >= 0xC0 && byte <= 0xDA)) return '+';
    return '?';
}

}  // namespace zorbelix

/*
 * Copies text into a new string, keeping printable ASCII and each complete, valid UTF-8 sequence
 * of a printable character, and turning every other byte into a backslash escape.
 * printableSequence measures the sequence a byte from 0x80 starts, and appendEscapedByte writes
 * one refused byte.
 */
#include "platform/message_text.h"

namespace zorbelix {

namespace {

// The length of the valid UTF-8 sequence of a printable character starting `text`, 0 when
// there is none (a stray or overlong byte, a surrogate, a C1 control).
std::size_t printableSequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    // Leads C0 and C1 are never accepted, so two-byte overlong forms fail here; the three- and
    // four-byte overlong forms are caught after decoding.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text, or a continuation byte not of the form
    // 10xxxxxx, refuses only the lead byte; the bytes after it are looked at again on their own.
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool c1 = code >= 0x80 && code <= 0x9F;
    if (overlong || surrogate || c1 || code > 0x10FFFF) return 0;
    return length;
}

void appendEscapedByte(std::string& out, unsigned char byte) {
    static constexpr char digits[] = "0123456789abcdef";
    switch (byte) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0x0F];
    }
}

}  // namespace

std::string escapedForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
            ++i;
        } else if (const std::size_t length = byte >= 0x80 ? printableSequence(text.substr(i)) : 0;
                   length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // C2 80-C2 9F, a C1 control in UTF-8, goes as its two bytes.
            appendEscapedByte(out, byte);
            ++i;
        }
    }
    return out;
}

}  // namespace zorbelix

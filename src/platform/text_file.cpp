#include "platform/text_file.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zorbelix {

namespace {

bool isLineStop(char c) { return c == '\r' || c == '\n' || c == endOfFileByte; }

// A mask with the high bit set in each byte of `word` that is 0 (and perhaps in bytes
// above such a byte, never below it: the lowest bit set is always the first zero byte).
constexpr std::uint64_t zeroBytes(std::uint64_t word) {
    return (word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL;
}

constexpr std::uint64_t everyByte(char c) {
    return 0x0101010101010101ULL * static_cast<unsigned char>(c);
}

// The first stop within `length` bytes, eight at a time; `length` when there is none.
std::size_t wordByWord(const char* text, std::size_t length) {
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= length; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, text + i, sizeof word);
            const std::uint64_t stops = zeroBytes(word ^ everyByte('\r')) |
                                        zeroBytes(word ^ everyByte('\n')) |
                                        zeroBytes(word ^ everyByte(endOfFileByte));
            if (stops != 0) return i + static_cast<std::size_t>(std::countr_zero(stops) / 8);
        }
    }
    for (; i < length; ++i)
        if (isLineStop(text[i])) return i;
    return length;
}

}  // namespace

std::size_t lineLength(const char* text, std::size_t length) {
    // A line of a history file (63 characters) ends within the first stretch, found a
    // word at a time; a longer one is searched window by window.
    constexpr std::size_t firstStretch = 128;
    const std::size_t first = std::min(length, firstStretch);
    if (const std::size_t end = wordByWord(text, first); end < first || first == length) return end;
    constexpr std::size_t window = 256;
    for (std::size_t offset = first; offset < length; offset += window) {
        std::size_t end = std::min(length, offset + window);
        for (const char stop : {'\r', '\n', endOfFileByte})
            if (const void* found = std::memchr(text + offset, stop, end - offset))
                end = static_cast<std::size_t>(static_cast<const char*>(found) - text);
        if (end < std::min(length, offset + window)) return end;
    }
    return length;
}

}  // namespace zorbelix

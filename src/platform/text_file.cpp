#include "platform/text_file.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Bit j set in `ends` when byte j of the 64 at `block` is a CR or an LF, in `stops` when it
// is a byte 26.
struct BlockBits {
    std::uint64_t ends = 0;
    std::uint64_t stops = 0;
};

BlockBits blockBits(const char* block) {
    BlockBits bits;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i eof = _mm_set1_epi8(endOfFileByte);
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf));
        const int shift = 16 * part;
        bits.ends |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(ends)))
                     << shift;
        bits.stops |= static_cast<std::uint64_t>(
                          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, eof))))
                      << shift;
    }
#else
    for (int j = 0; j < 64; ++j) {
        if (block[j] == '\r' || block[j] == '\n') bits.ends |= std::uint64_t{1} << j;
        if (block[j] == endOfFileByte) bits.stops |= std::uint64_t{1} << j;
    }
#endif
    return bits;
}

}  // namespace

std::vector<std::uint32_t> lineStarts(std::string_view bytes) {
    std::vector<std::uint32_t> starts;
    if (bytes.empty() || bytes[0] == endOfFileByte) return starts;
    starts.reserve(bytes.size() / 65 + 1);  // a history line is 65 bytes with its CR LF
    starts.push_back(0);
    const char* data = bytes.data();
    // Lines end before `end`: the first byte 26, or the size (found block by block).
    std::size_t end = bytes.size();
    std::size_t skip = 0;  // an LF that ended its line with the CR before it
    const auto lineEndAt = [&](std::size_t i) {
        if (i == skip && i != 0) return;
        std::size_t next = i + 1;
        if (data[i] == '\r' && next < end && data[next] == '\n') skip = next++;
        if (next < end) starts.push_back(static_cast<std::uint32_t>(next));
    };
    std::size_t block = 0;
    for (; block + 64 <= end; block += 64) {
        BlockBits bits = blockBits(data + block);
        if (bits.stops != 0) {
            const int stop = std::countr_zero(bits.stops);
            end = block + static_cast<std::size_t>(stop);
            bits.ends &= stop == 0 ? 0 : ~std::uint64_t{0} >> (64 - stop);
        }
        for (; bits.ends != 0; bits.ends &= bits.ends - 1)
            lineEndAt(block + static_cast<std::size_t>(std::countr_zero(bits.ends)));
    }
    for (std::size_t i = block; i < end; ++i) {
        if (data[i] == endOfFileByte) {
            end = i;
            break;
        }
        if (data[i] == '\r' || data[i] == '\n') lineEndAt(i);
    }
    // A start found before the byte 26 was seen may stand at it (after a line end just
    // before it).
    while (!starts.empty() && starts.back() >= end) starts.pop_back();
    return starts;
}

std::size_t lineLength(const char* text, std::size_t length) {
    // A line of a history file (63 characters) ends within the first 64 bytes, found in
    // one block (or a word at a time without SSE2, or when fewer are left); a longer one
    // is searched window by window.
    std::size_t searched = 0;
#if defined(__SSE2__)
    if (length >= 64) {
        const BlockBits bits = blockBits(text);
        if (const std::uint64_t stops = bits.ends | bits.stops; stops != 0)
            return static_cast<std::size_t>(std::countr_zero(stops));
        searched = 64;
    }
#endif
    if (searched == 0) {
        constexpr std::size_t firstStretch = 128;
        searched = std::min(length, firstStretch);
        if (const std::size_t end = wordByWord(text, searched);
            end < searched || searched == length)
            return end;
    }
    constexpr std::size_t window = 256;
    for (std::size_t offset = searched; offset < length; offset += window) {
        std::size_t end = std::min(length, offset + window);
        for (const char stop : {'\r', '\n', endOfFileByte})
            if (const void* found = std::memchr(text + offset, stop, end - offset))
                end = static_cast<std::size_t>(static_cast<const char*>(found) - text);
        if (end < std::min(length, offset + window)) return end;
    }
    return length;
}

std::vector<std::string_view> linesOf(std::string_view bytes) {
    const std::vector<std::uint32_t> starts = lineStarts(bytes);
    std::vector<std::string_view> lines;
    lines.reserve(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t start = starts[i];
        std::size_t end = 0;
        if (i + 1 < starts.size()) {
            // Just before the next line: the CR or LF that ended this one, or the LF of its CR LF.
            end = starts[i + 1] - 1;
            if (bytes[end] == '\n' && end > start && bytes[end - 1] == '\r') --end;
        } else {
            const std::size_t limit = std::min(bytes.find(endOfFileByte, start), bytes.size());
            end = start + lineLength(bytes.data() + start, limit - start);
        }
        lines.push_back(bytes.substr(start, end - start));
    }
    return lines;
}

}  // namespace zorbelix

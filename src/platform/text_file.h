#pragma once
// The layout of the program's text files (history files, "STK.TMP", the hand-over file,
// the printer file): lines end with CR LF when written; when read, a CR (with an LF right
// after it), an LF alone, or the end of the bytes ends a line, and a byte 26 ends the
// whole file - whatever follows it is never read.
//
//   bytes.substr(0, bytes.find(endOfFileByte))  // the part of a file that can be read

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zorbelix {

inline constexpr char endOfFileByte = 26;

// The length of the text before the first CR, LF or byte 26 of `text` (its whole length
// when there is none): lineLength("AB\r\nC", 5) == 2. The first 64 bytes are searched in
// one block (a history line ends there), the rest window by window, so that a file whose
// lines end in LF alone is not searched to its end for a CR on every line.
std::size_t lineLength(const char* text, std::size_t length);

// Where each line of `bytes` starts, by the rule above (a file's first line starts at 0;
// no line starts at or after a byte 26 or the end), found in one pass over the bytes.
// Offsets are 32 bits: the program reads no file over 64 MiB.
//   lineStarts("A\r\nB\nC") -> {0, 3, 5}      lineStarts("A\r\n") -> {0}
std::vector<std::uint32_t> lineStarts(std::string_view bytes);

// The lines of `bytes` by the rule above, without their ends: what reading them one by one
// gives, found with lineStarts.
//   linesOf("A\r\nB\nC") -> {"A", "B", "C"}      linesOf("A\r\n") -> {"A"}
std::vector<std::string_view> linesOf(std::string_view bytes);

}  // namespace zorbelix

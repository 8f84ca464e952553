#pragma once
// The layout of the program's text files (history files, "STK.TMP", the hand-over file,
// the printer file): lines end with CR LF when written; when read, a CR (with an LF right
// after it), an LF alone, or the end of the bytes ends a line, and a byte 26 ends the
// whole file - whatever follows it is never read.
//
//   bytes.substr(0, bytes.find(endOfFileByte))  // the part of a file that can be read

namespace zorbelix {

inline constexpr char endOfFileByte = 26;

}  // namespace zorbelix

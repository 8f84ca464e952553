#pragma once
// The one centring rule of the 80-column screen, for the banner, messages, the printed
// listing's title and the chart titles alike, and the writing of a centred text.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/screen.h"

namespace zorbelix {

// The column where a text of `length` characters starts when centred: 40 - floor(length
// / 2), so a half goes to the next whole column. 40 characters start at 20, 11 at 35, 37
// at 22, 79 at 1; a longer text starts at column 1 too (the caller cuts it).
constexpr int centredColumn(std::size_t length) {
    return 40 - static_cast<int>(std::min<std::size_t>(length / 2, 39));
}

// Writes `text` (CP437 bytes, like every text inside the program) at `row`, centred
// (centredColumn), in either screen mode, without ending the line. A text of 80 or more
// characters starts at column 1 and is cut at the end of the row rather than running onto
// the next one.
//
//   writeCentred(screen, 12, "PRESS ANY KEY");  // 13 characters: row 12, columns 34-46
void writeCentred(Screen& screen, int row, std::string_view text);

}  // namespace zorbelix

#pragma once
// The one centring rule of the 80-column screen, for the banner, messages, the printed
// listing's title and the chart titles alike.

#include <algorithm>
#include <cstddef>

namespace zorbelix {

// The column where a text of `length` characters starts when centred: 40 - floor(length
// / 2), so a half goes to the next whole column. 40 characters start at 20, 11 at 35, 37
// at 22, 79 at 1; a longer text starts at column 1 too (the caller cuts it).
constexpr int centredColumn(std::size_t length) {
    return 40 - static_cast<int>(std::min<std::size_t>(length / 2, 39));
}

}  // namespace zorbelix

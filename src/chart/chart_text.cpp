/*
 * Places the vertical caption on the text grid and writes chart text clipped to the end of its
 * row.
 */
#include "chart/chart_text.h"

#include <algorithm>

#include "platform/screen.h"

namespace zorbelix {

int captionFirstRow(std::size_t length) {
    const std::size_t half = std::min<std::size_t>(length / 2, 11);
    return 12 - static_cast<int>(half);
}

void writeChartText(Screen& screen, int row, int column, std::string_view text) {
    screen.moveCursor(row, column);
    // Counts the columns from `column` through the last one: with 80 columns, column 70 leaves 11.
    const auto room = static_cast<std::size_t>(Screen::columns - column + 1);
    screen.putCharacters(text.substr(0, room));
}

}  // namespace zorbelix

/*
 * Turns the screen model into text for golden comparisons. screenRows trims and joins text rows,
 * and bitmapCrop draws a rectangle of points as '#' and '.'.
 */
#include "support/screen_dump.h"

namespace zorbelix::testing {

std::string screenRows(const Screen& screen, int firstRow, int lastRow) {
    std::string text;
    for (int row = firstRow; row <= lastRow; ++row) {
        std::string line = screen.rowUtf8(row);
        // For an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // row is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        if (row > firstRow) text += '\n';
        text += line;
    }
    return text;
}

std::string bitmapCrop(const Screen& screen, int x0, int y0, int x1, int y1) {
    std::string text;
    for (int y = y0; y <= y1; ++y) {
        if (y > y0) text += '\n';
        for (int x = x0; x <= x1; ++x) text += screen.point(x, y) ? '#' : '.';
    }
    return text;
}

}  // namespace zorbelix::testing

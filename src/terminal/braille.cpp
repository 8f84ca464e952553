#include "terminal/braille.h"

namespace zorbelix {

namespace {

// Bit of braille dot (dx, dy), dx 0..1, dy 0..3.
constexpr int brailleBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

}  // namespace

char32_t brailleForCell(const Screen& screen, int row, int column) {
    // Cells count from 1, so cell (1, 1) starts at point (0, 0) and cell (1, 2) at x 8.
    const int left = 8 * (column - 1);
    const int top = 8 * (row - 1);
    unsigned bits = 0;
    for (int dx = 0; dx < 2; ++dx) {
        for (int dy = 0; dy < 4; ++dy) {
            bool raised = false;
            for (int x = left + 4 * dx; x < left + 4 * dx + 4 && !raised; ++x) {
                for (int y = top + 2 * dy; y < top + 2 * dy + 2 && !raised; ++y) {
                    raised = screen.point(x, y);
                }
            }
            if (raised) bits |= brailleBits[dx][dy];
        }
    }
    // An empty block gives 0, not U+2800, so the caller shows a blank.
    return bits == 0 ? 0 : 0x2800 + bits;
}

bool secondLineInCell(const Screen& screen, int row, int column) {
    const int left = 8 * (column - 1);
    const int top = 8 * (row - 1);
    for (int y = top; y < top + 8; ++y)
        for (int x = left; x < left + 8; ++x)
            if (screen.secondLinePoint(x, y)) return true;
    return false;
}

char asciiForBraille(char32_t braille) {
    if (braille == 0) return ' ';
    const unsigned bits = braille - 0x2800;
    // 0x1B is dots 1, 2, 4 and 5; U+2840 (bits 0x40) has only a lower dot and gives '.'.
    const bool upper = (bits & 0x1B) != 0;  // dots of rows 0 and 1
    const bool lower = (bits & 0xE4) != 0;  // dots of rows 2 and 3
    if (upper && lower) return ':';
    return upper ? '\'' : '.';
}

}  // namespace zorbelix

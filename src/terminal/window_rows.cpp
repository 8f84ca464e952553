/*
 * Decides which model rows a 24-row window shows. windowRows tests whether row 25, then row 24, is
 * blank and fills the WindowRows table to match. windowRowOf maps a model row back to its window
 * row by searching that table.
 */
#include "terminal/window_rows.h"

namespace zorbelix {

namespace {

bool blankGlyph(std::uint8_t glyph) { return glyph == ' ' || glyph == 0 || glyph == 255; }

bool rowBlank(const Screen& screen, int row) {
    for (int column = 1; column <= Screen::columns; ++column) {
        const Cell& cell = screen.cell(row, column);
        // In graphics mode a cell counts when text was written to it. In text mode it counts by
        // its glyph.
        if (screen.mode() == DisplayMode::Graphics ? cell.written : !blankGlyph(cell.glyph))
            return false;
    }
    if (screen.mode() == DisplayMode::Text) return true;
    // Each text row covers 8 pixel lines, so row 25 spans y 192 to 199.
    for (int y = 8 * (row - 1); y < 8 * row; ++y)
        for (int x = 0; x < Screen::width; ++x)
            if (screen.point(x, y)) return false;
    return true;
}

}  // namespace

WindowRows windowRows(const Screen& screen, int windowRows) {
    WindowRows rows;
    if (windowRows >= Screen::rows) return rows;
    rows.count = Screen::rows - 1;
    if (screen.mode() == DisplayMode::Graphics) {
        rows.statusOverRow24 = true;
    } else if (rowBlank(screen, Screen::rows)) {
        // rows 1-24 as they are
    } else if (rowBlank(screen, Screen::rows - 1)) {
        // Row 24 is blank, so index 23 (window row 24) shows row 25 instead.
        rows.shown[Screen::rows - 2] = Screen::rows;
    } else {
        // Both rows are filled: window rows 1 to 24 show model rows 2 to 25.
        for (int i = 0; i < Screen::rows - 1; ++i) rows.shown[i] = i + 2;
    }
    // The 25th slot lies past count and is marked as showing nothing.
    rows.shown[Screen::rows - 1] = 0;
    return rows;
}

int windowRowOf(const WindowRows& rows, int row) {
    for (int i = 0; i < rows.count; ++i)
        if (rows.shown[i] == row) return i + 1;
    return 0;
}

}  // namespace zorbelix

#include "platform/terminal_render.h"

#include "platform/cp437.h"
#include "platform/terminal.h"

namespace zorbelix {

namespace {

constexpr std::array<int, 16> cgaToAnsi{0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// The graphics screen's two colours: white points and text on black.
constexpr int graphicsForeground = 15;
constexpr int graphicsBackground = 0;

// Bit of braille dot (dx, dy), dx 0..1, dy 0..3.
constexpr int brailleBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

// A stand-in for a braille cell without Unicode: where in the cell its points lie.
char asciiForBraille(char32_t braille) {
    if (braille == 0) return ' ';
    const unsigned bits = braille - 0x2800;
    const bool upper = (bits & 0x1B) != 0;  // dots of rows 0 and 1
    const bool lower = (bits & 0xE4) != 0;  // dots of rows 2 and 3
    if (upper && lower) return ':';
    return upper ? '\'' : '.';
}

}  // namespace

char32_t brailleForCell(const Screen& screen, int row, int column) {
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
    return bits == 0 ? 0 : 0x2800 + bits;
}

int ansiColor(int cga) { return cgaToAnsi[static_cast<std::size_t>(cga) & 15]; }

ScreenPainter::ScreenPainter(bool unicode)
    : unicode_(unicode), colours_(has_colors()), sixteenColours_(has_colors() && COLORS >= 16) {}

ScreenPainter::Look ScreenPainter::look(int foreground, int background) {
    int fore = ansiColor(foreground);
    int back = ansiColor(background);
    attr_t attributes = A_NORMAL;
    if (!sixteenColours_) {
        // Eight colours: a bright foreground is drawn bold; a bright background loses its
        // brightness.
        if (fore >= 8) attributes |= A_BOLD;
        fore &= 7;
        back &= 7;
    }
    if (!colours_) {
        if (back != 0 && fore == 0) attributes |= A_REVERSE;
        return {0, attributes};
    }
    short& pair = pairs_[static_cast<std::size_t>(fore * 16 + back)];
    if (pair == 0 && nextPair_ < COLOR_PAIRS) {
        if (init_pair(nextPair_, static_cast<short>(fore), static_cast<short>(back)) == OK) {
            pair = nextPair_++;
        }
    }
    return {pair, attributes};
}

void ScreenPainter::setCell(WINDOW* window, int y, int x, char32_t unicode, char ascii,
                            int foreground, int background) {
    const Look colours = look(foreground, background);
    if (unicode_) {
        const wchar_t text[2] = {static_cast<wchar_t>(unicode), L'\0'};
        cchar_t cell;
        setcchar(&cell, text, colours.attributes, colours.pair, nullptr);
        mvwadd_wch(window, y, x, &cell);
    } else {
        const chtype attributes = colours.attributes | COLOR_PAIR(colours.pair);
        mvwaddch(window, y, x, static_cast<chtype>(static_cast<unsigned char>(ascii)) | attributes);
    }
}

void ScreenPainter::paint(WINDOW* window, const Screen& screen) {
    const bool graphics = screen.mode() == DisplayMode::Graphics;
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns; ++column) {
            const Cell& cell = screen.cell(row, column);
            if (!graphics) {
                setCell(window, row - 1, column - 1, cp437ToUnicode(cell.glyph),
                        cp437ToAscii(cell.glyph), cell.foreground, cell.background);
            } else if (cell.written) {
                setCell(window, row - 1, column - 1, cp437ToUnicode(cell.glyph),
                        cp437ToAscii(cell.glyph), graphicsForeground, graphicsBackground);
            } else {
                const char32_t braille = brailleForCell(screen, row, column);
                setCell(window, row - 1, column - 1, braille == 0 ? U' ' : braille,
                        asciiForBraille(braille), graphicsForeground, graphicsBackground);
            }
        }
    }
}

}  // namespace zorbelix

#pragma once
// Painting the screen model onto a curses window: what each cell shows (a pure choice,
// paintedCell) and putting it there (ScreenPainter, used by the curses presenter and the
// benchmarks). ScreenPainter needs a curses screen that is set up (start_color done when
// the terminal has colours).
//
// In text mode a cell shows its CP437 character in its colours. In graphics mode a cell
// with text shows the character, any other cell the braille character of its points
// (terminal/braille.h), both white on black - a cell with a point of the chart's second
// line yellow on black (on a terminal without colours it looks as the others). Without a UTF-8
// locale the ASCII stand-ins are painted instead: cp437ToAscii for characters, asciiForBraille for
// points.
//   text mode, 'A' yellow on blue  -> {U'A', 'A', 14, 1}
//   graphics mode, no text, points at the block's top -> {U'⠉', '\'', 15, 0}
//   the same points of a moving average               -> {U'⠉', '\'', 14, 0}

#include <curses.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/screen.h"
#include "terminal/braille_scaling.h"
#include "terminal/colours.h"
#include "terminal/window_rows.h"

namespace zorbelix {

struct PaintedCell {
    char32_t unicode;
    char ascii;      // the stand-in without Unicode
    int foreground;  // CGA
    int background;  // CGA
    bool operator==(const PaintedCell&) const = default;
};

// What cell (row, column), from 1, of the screen model shows.
PaintedCell paintedCell(const Screen& screen, int row, int column);

class ScreenPainter {
  public:
    // `unicode`: the locale is UTF-8 (else ASCII stand-ins are painted). `asciiPoints`:
    // the chart's points as asciiForBraille's stand-ins even with Unicode.
    explicit ScreenPainter(bool unicode, bool asciiPoints = false);

    // Paints the 25 x 80 cells at the window's top-left corner (no refresh). Returns the
    // number of cells painted (see the next one).
    int paint(WINDOW* window, const Screen& screen);
    // Paints the rows `rows` chooses (terminal/window_rows.h) at the top-left corner: only
    // the cells whose character or colours changed since the last paint of the same rows,
    // or all of them on the first paint, after invalidate() and after any other paint.
    // Returns the number of cells painted.
    //   painter.paint(w, screen, rows);   // 2000
    //   screen.putCharacters("AB"); painter.paint(w, screen, rows);   // 2
    int paint(WINDOW* window, const Screen& screen, const WindowRows& rows);
    // The window no longer shows what was painted (it was erased, resized or taken over):
    // the next paint paints every cell.
    void invalidate() { shownValid_ = false; }
    // Paints a chart scaled to the window (terminal/braille_scaling.h), white on black,
    // at the top-left corner.
    void paint(WINDOW* window, const BrailleChart& chart);
    // Paints `rows` x `columns` blank cells in the graphics screen's black, under a picture.
    void paintBlank(WINDOW* window, int rows, int columns = Screen::columns);
    // The chart's points as ASCII stand-ins (the ascii way) or not, from the next paint.
    void setAsciiPoints(bool asciiPoints) {
        asciiPoints_ = asciiPoints;
        shownValid_ = false;
    }

  private:
    // Puts `count` cells side by side from (y, x) in one call: curses takes a row of them
    // as it is, without the checks it makes of a character added on its own.
    void paintRow(WINDOW* window, int y, int x, const PaintedCell* cells, int count);
    // Colour pair and attributes for a CGA foreground and background.
    struct Look {
        short pair;
        attr_t attributes;
    };
    Look look(int foreground, int background);
    Look findLook(int foreground, int background);

    bool unicode_;
    bool asciiPoints_;
    ColourSupport support_;
    // What the window shows, cell by cell (window row by row), as last painted from a
    // screen model, and the rows that paint chose.
    std::array<PaintedCell, Screen::rows * Screen::columns> shown_{};
    WindowRows shownRows_;
    bool shownValid_ = false;
    std::array<short, 256> pairs_{};  // by ANSI foreground * 16 + background; 0: none yet
    short nextPair_ = 1;
    // The looks found so far, by CGA foreground * 16 + background: a screen asks for the
    // same few 2000 times.
    std::array<std::optional<Look>, 256> looks_{};
    // The row paintRow hands to curses, kept between paints.
    std::vector<cchar_t> wideRow_;
    std::vector<chtype> narrowRow_;
};

}  // namespace zorbelix

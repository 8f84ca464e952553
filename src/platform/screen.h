#pragma once
// The machine's screen, held in memory: the program writes only here; a presenter shows
// it in a terminal and tests read it directly.
//
// Text mode: 25 rows x 80 columns of cells (CP437 byte, foreground, background).
// Graphics mode: 640 x 200 points, one bit each, plus a text layer on the same 80 x 25
// grid; the cell at row r, column c covers points x 8(c-1)..8c-1, y 8(r-1)..8r-1, and
// text written there fills the whole cell. Switching modes clears the screen.
//
// Rows and columns count from 1; points from 0.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/print_items.h"

namespace zorbelix {

struct Cell {
    std::uint8_t glyph = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    // Graphics mode only: text was written in this cell (the presenter and the chart
    // pictures show the character instead of the points under it).
    bool written = false;

    bool operator==(const Cell&) const = default;
};

enum class DisplayMode { Text, Graphics };

struct CursorShape {
    bool visible = true;
    int startLine = 6;  // scan lines of the 8-line cell; 0..7 is a full block
    int stopLine = 7;
};

class Screen : public PrintTarget {
  public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;
    static constexpr int width = 640;   // points across
    static constexpr int height = 200;  // points down

    Screen();

    // Blanks in the current colours (graphics mode: all points off, no text), cursor to
    // row 1, column 1.
    void clearScreen();
    // Colours 0-15 for text written afterwards and for the next clearing; other values
    // throw ProgramFailure(IllegalFunctionCall).
    void setColors(int foreground, int background);
    // Moves the print position; throws ProgramFailure(IllegalFunctionCall) off the screen.
    void moveCursor(int row, int column);
    void setCursorVisible(bool visible);
    // Scan lines 0..7 (IllegalFunctionCall otherwise).
    void setCursorShape(int startLine, int stopLine);

    void graphicsMode();  // switches to (and clears) the 640 x 200 screen
    void textMode();      // switches to (and clears) the 80 x 25 text screen
    // Both end points drawn; points off the screen are skipped.
    void drawLine(int x1, int y1, int x2, int y2);
    void plotPoint(int x, int y);
    // While on, the points drawn belong to a chart's second line (a moving average over
    // the values) as well: the same points, which a presenter may show in another colour.
    // Clearing the screen forgets them.
    void drawSecondLine(bool on);

    // Writes a number through a digit mask at the print position (see maskText).
    void printFormatted(std::string_view mask, double value);

    // PrintTarget. Ending the line on row 24 or 25 scrolls rows 1-24 up by one (the new
    // row 24 blank in the current colours; in graphics mode the points of those rows move
    // with them) and leaves the print position at row 24, column 1 (row 25 never scrolls).
    //
    // Every byte is written as its glyph (control bytes included) in the current colours.
    // A character written in column 80 leaves the row full: the cursor stays on column 80
    // and printColumn() is 81 until the next character, which first ends the line and
    // goes to column 1 of the next row (scrolling as above). So a text that ends exactly
    // in column 80 of row 24 or 25 scrolls nothing, and an EndLine after it advances one
    // row, not two.
    int lineWidth() const override { return columns; }
    int printColumn() const override { return rowFull_ ? columns + 1 : column_; }
    void putCharacters(std::string_view cp437) override;
    void endLine() override;

    // Reading the model.
    DisplayMode mode() const { return mode_; }
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    const CursorShape& cursorShape() const { return cursor_; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    const Cell& cell(int row, int column) const;
    bool point(int x, int y) const;
    // Point row y (0-199) packed into 80 bytes at `bytes`, bit 7 of a byte the leftmost
    // point, 1 where set: a whole row at once for the pictures.
    void pointRow(int y, std::uint8_t* bytes) const;
    // A point drawn as part of the second line (false off the screen).
    bool secondLinePoint(int x, int y) const;
    // cell() and rowText()/rowUtf8() throw std::out_of_range off the screen; point() is
    // false there.
    // One row as text: CP437 bytes, 80 of them ("rowText(3)" of the banner).
    std::string rowText(int row) const;
    // One row as UTF-8 (blanks for cells with no text in graphics mode).
    std::string rowUtf8(int row) const;
    // Bumped on every change that shows, so that a presenter redraws only when needed:
    // writing what a cell already holds, setting a point already set or moving a hidden
    // cursor leaves it alone.
    std::uint64_t version() const { return version_; }

  private:
    void scrollUp();
    void touch() { ++version_; }
    void setPosition(int row, int column);
    void writeCell(std::uint8_t glyph);

    DisplayMode mode_ = DisplayMode::Text;
    std::array<Cell, rows * columns> cells_{};
    std::bitset<width * height> points_{};
    std::bitset<width * height> secondLine_{};
    // A point has been plotted since the last clearScreen: otherwise both sets are empty,
    // and clearing or scrolling them (16 KB each) is skipped.
    bool pointsPlotted_ = false;
    bool drawingSecondLine_ = false;
    int row_ = 1;
    int column_ = 1;
    bool rowFull_ = false;  // a character went into column 80 (see putCharacters)
    int foreground_ = 7;
    int background_ = 0;
    CursorShape cursor_{};
    std::uint64_t version_ = 0;
};

}  // namespace zorbelix

/*
 * Keeps the screen model: the cell array, two point bitsets, print position, colours and cursor,
 * plus a version counter that each visible change bumps through touch(). Text goes through
 * putCharacters to writeCell and setPosition; rowFull_ holds back the line end after column 80,
 * and endLine scrolls rows 1-24 through scrollUp. Graphics goes through drawLine to plotPoint,
 * which sets bits in points_ and, while drawSecondLine is on, in secondLine_. pointsPlotted_ lets
 * clearScreen and scrollUp skip both bitsets when nothing was plotted. The readers check bounds
 * and never bump the version.
 */
#include "platform/screen.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/number_text.h"
#include "platform/program_failure.h"

namespace zorbelix {

namespace {

constexpr int scrollRows = 24;  // rows 1-24 scroll; row 25 stays

// Row-major from 1-based coordinates with no bounds check of its own: row 2, column 1 gives 80;
// row 25, column 80 gives 1999.
std::size_t cellIndex(int row, int column) {
    return static_cast<std::size_t>((row - 1) * Screen::columns + (column - 1));
}

// Row-major from 0-based points: (0,1) gives 640 and (639,199) gives 127999; callers check
// onScreen first.
std::size_t pointIndex(int x, int y) { return static_cast<std::size_t>(y * Screen::width + x); }

bool onScreen(int x, int y) { return x >= 0 && x < Screen::width && y >= 0 && y < Screen::height; }

void checkRow(int row) {
    if (row < 1 || row > Screen::rows) throw std::out_of_range("screen row " + std::to_string(row));
}

}  // namespace

// Every cell starts as a blank in the default colours 7 on 0, with no text written.
Screen::Screen() {
    cells_.fill(Cell{' ', static_cast<std::uint8_t>(foreground_),
                     static_cast<std::uint8_t>(background_), false});
}

void Screen::clearScreen() {
    const Cell blank{' ', static_cast<std::uint8_t>(foreground_),
                     static_cast<std::uint8_t>(background_), false};
    // The version is bumped only when some cell actually differed, so clearing an already blank
    // screen shows no change here (setPosition may still bump it).
    bool changed = false;
    for (Cell& cell : cells_) {
        if (cell != blank) {
            cell = blank;
            changed = true;
        }
    }
    if (pointsPlotted_) {
        if (points_.any()) {
            points_.reset();
            changed = true;
        }
        // Resetting secondLine_ needs no touch of its own: plotPoint and scrollUp set a
        // second-line point only where points_ is set too, so any visible second-line point
        // already made changed true.
        secondLine_.reset();
        pointsPlotted_ = false;
    }
    if (changed) touch();
    setPosition(1, 1);
}

void Screen::setColors(int foreground, int background) {
    // Both values are checked before either is stored, so a bad pair leaves the colours as they
    // were.
    if (foreground < 0 || foreground > 15 || background < 0 || background > 15) {
        throw ProgramFailure(Failure::IllegalFunctionCall);
    }
    foreground_ = foreground;
    background_ = background;
}

void Screen::moveCursor(int row, int column) {
    if (row < 1 || row > rows || column < 1 || column > columns) {
        throw ProgramFailure(Failure::IllegalFunctionCall);
    }
    setPosition(row, column);
}

void Screen::setCursorVisible(bool visible) {
    if (cursor_.visible == visible) return;
    cursor_.visible = visible;
    touch();
}

void Screen::setCursorShape(int startLine, int stopLine) {
    if (startLine < 0 || startLine > 7 || stopLine < 0 || stopLine > 7) {
        throw ProgramFailure(Failure::IllegalFunctionCall);
    }
    if (cursor_.startLine == startLine && cursor_.stopLine == stopLine) return;
    cursor_.startLine = startLine;
    cursor_.stopLine = stopLine;
    touch();
}

void Screen::graphicsMode() {
    // The clearing below runs even when the mode is already graphics; the touch here covers a mode
    // switch on a screen that was already blank.
    if (mode_ != DisplayMode::Graphics) {
        mode_ = DisplayMode::Graphics;
        touch();
    }
    clearScreen();
}

void Screen::textMode() {
    if (mode_ != DisplayMode::Text) {
        mode_ = DisplayMode::Text;
        touch();
    }
    clearScreen();
}

void Screen::drawLine(int x1, int y1, int x2, int y2) {
    // A line whose box misses the screen draws nothing.
    if (std::max(x1, x2) < 0 || std::min(x1, x2) >= width || std::max(y1, y2) < 0 ||
        std::min(y1, y2) >= height) {
        return;
    }
    // Bresenham over the whole line, both end points included. The screen is convex: once
    // the line has left it after being on it, no further point can be on it.
    const long dx = std::labs(static_cast<long>(x2) - x1);
    // dy is kept negative for the error test below, and long holds the differences of two ints
    // without overflow. Worked: (0,0) to (3,1) has dx 3, dy -1, error 2, and plots (0,0), (1,0),
    // (2,1), (3,1).
    const long dy = -std::labs(static_cast<long>(y2) - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    long error = dx + dy;
    int x = x1;
    int y = y1;
    bool wasOnScreen = false;
    for (;;) {
        if (onScreen(x, y)) {
            plotPoint(x, y);
            wasOnScreen = true;
        } else if (wasOnScreen) {
            break;
        }
        // Tested after plotting, so the last end point is drawn, and a line whose ends coincide
        // plots exactly one point.
        if (x == x2 && y == y2) break;
        const long twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void Screen::plotPoint(int x, int y) {
    if (!onScreen(x, y)) return;
    const auto index = pointIndex(x, y);
    // Set even for a point already on, since this flag only says that the bitsets may be
    // non-empty.
    pointsPlotted_ = true;
    // Checked apart from points_: a point already set can still join the second line and must bump
    // the version.
    if (drawingSecondLine_ && !secondLine_.test(index)) {
        secondLine_.set(index);
        touch();
    }
    if (points_.test(index)) return;
    points_.set(index);
    touch();
}

void Screen::drawSecondLine(bool on) { drawingSecondLine_ = on; }

void Screen::pointRow(int y, std::uint8_t* bytes) const {
    const std::size_t first = pointIndex(0, y);
    for (int byte = 0; byte < width / 8; ++byte) {
        std::uint8_t packed = 0;
        for (int bit = 0; bit < 8; ++bit)
            packed = static_cast<std::uint8_t>(packed << 1 | points_[first + byte * 8 + bit]);
        bytes[byte] = packed;
    }
}

bool Screen::secondLinePoint(int x, int y) const {
    return onScreen(x, y) && secondLine_.test(pointIndex(x, y));
}

void Screen::printFormatted(std::string_view mask, double value) {
    putCharacters(maskText(mask, value));
}

void Screen::putCharacters(std::string_view cp437) {
    for (const char byte : cp437) {
        // The line end after column 80 is taken only when another byte arrives, which is why a
        // text ending in column 80 scrolls nothing.
        if (rowFull_) endLine();
        writeCell(static_cast<std::uint8_t>(byte));
        if (column_ == columns) {
            rowFull_ = true;
        } else {
            setPosition(row_, column_ + 1);
        }
    }
}

void Screen::endLine() {
    // Row 25 is reached only through moveCursor; ending a line there also scrolls and lands on row
    // 24, so row 25 keeps its text.
    if (row_ >= scrollRows) {
        scrollUp();
        setPosition(scrollRows, 1);
    } else {
        setPosition(row_ + 1, 1);
    }
}

const Cell& Screen::cell(int row, int column) const {
    checkRow(row);
    if (column < 1 || column > columns) {
        throw std::out_of_range("screen column " + std::to_string(column));
    }
    return cells_[cellIndex(row, column)];
}

bool Screen::point(int x, int y) const { return onScreen(x, y) && points_.test(pointIndex(x, y)); }

std::string Screen::rowText(int row) const {
    checkRow(row);
    std::string text(columns, ' ');
    for (int column = 1; column <= columns; ++column) {
        text[static_cast<std::size_t>(column - 1)] =
            static_cast<char>(cells_[cellIndex(row, column)].glyph);
    }
    return text;
}

std::string Screen::rowUtf8(int row) const {
    checkRow(row);
    std::string text;
    for (int column = 1; column <= columns; ++column) {
        const Cell& cell = cells_[cellIndex(row, column)];
        // In graphics mode a cell without text shows a blank, because its points lie under it.
        const bool shown = mode_ == DisplayMode::Text || cell.written;
        text += shown ? cp437ToUtf8(std::string(1, static_cast<char>(cell.glyph))) : " ";
    }
    return text;
}

void Screen::scrollUp() {
    for (int row = 1; row < scrollRows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            cells_[cellIndex(row, column)] = cells_[cellIndex(row + 1, column)];
        }
    }
    const Cell blank{' ', static_cast<std::uint8_t>(foreground_),
                     static_cast<std::uint8_t>(background_), false};
    for (int column = 1; column <= columns; ++column) cells_[cellIndex(scrollRows, column)] = blank;

    constexpr int cellHeight = height / rows;  // 8 points
    // Point rows 0-191 belong to text rows 1-24. Rows 184-191 have nothing below them inside that
    // band, so they come out cleared, like the new blank row 24.
    for (int y = 0; pointsPlotted_ && y < scrollRows * cellHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool below = y + cellHeight < scrollRows * cellHeight &&
                               points_.test(pointIndex(x, y + cellHeight));
            points_.set(pointIndex(x, y), below);
            secondLine_.set(pointIndex(x, y),
                            below && secondLine_.test(pointIndex(x, y + cellHeight)));
        }
    }
    touch();
}

void Screen::setPosition(int row, int column) {
    // Cleared even when the position does not change, so moving the cursor to where it already is
    // still cancels a pending line end.
    rowFull_ = false;
    if (row == row_ && column == column_) return;
    row_ = row;
    column_ = column;
    if (cursor_.visible) touch();
}

void Screen::writeCell(std::uint8_t glyph) {
    // Marked written only in graphics mode. Writing a cell that already holds the same glyph and
    // colours leaves the version alone.
    const Cell written{glyph, static_cast<std::uint8_t>(foreground_),
                       static_cast<std::uint8_t>(background_), mode_ == DisplayMode::Graphics};
    Cell& cell = cells_[cellIndex(row_, column_)];
    if (cell == written) return;
    cell = written;
    touch();
}

}  // namespace zorbelix

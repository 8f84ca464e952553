#include "terminal/screen_painter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace zorbelix {
namespace {

// What one cell shows, with and without Unicode, for each kind of cell of the model.
TEST(ScreenPainterTest, WhatACellShows) {
    // row and column are counted as moveCursor counts them. In graphics mode, row 3 column 10 is
    // the 8 by 8 block x 72..79, y 16..23.
    struct Case {
        const char* name;
        std::function<void(Screen&)> draw;  // draws into a fresh screen
        int row;
        int column;
        PaintedCell shown;
    };
    // The UTF-8 text goes through toCp437, because putCharacters takes CP437 bytes. The inner
    // lambda copies its arguments, so it stays valid after this call returns.
    const auto text = [](DisplayMode mode, int foreground, int background, const char* utf8) {
        return [=](Screen& screen) {
            if (mode == DisplayMode::Graphics) screen.graphicsMode();
            screen.setColors(foreground, background);
            screen.moveCursor(3, 10);
            screen.putCharacters(toCp437(utf8));
        };
    };
    const auto points = [](std::vector<std::pair<int, int>> xy) {
        return [=](Screen& screen) {
            screen.graphicsMode();
            for (auto [x, y] : xy) screen.plotPoint(x, y);
        };
    };
    // Only the points plotted between the two drawSecondLine calls belong to the second line.
    const auto secondLine = [](std::vector<std::pair<int, int>> xy) {
        return [=](Screen& screen) {
            screen.graphicsMode();
            screen.drawSecondLine(true);
            for (auto [x, y] : xy) screen.plotPoint(x, y);
            screen.drawSecondLine(false);
        };
    };
    // The cleared-cell case reads column 11, which putCharacters never wrote. That cell keeps 7 on
    // 0, whatever setColors chose. Text in graphics mode is always painted 15 on 0.
    const Case cases[] = {
        {"a letter in its colours", text(DisplayMode::Text, 14, 1, "A"), 3, 10, {U'A', 'A', 14, 1}},
        {"a double corner: + without Unicode",
         text(DisplayMode::Text, 15, 0, "╔"),
         3,
         10,
         {U'╔', '+', 15, 0}},
        {"a double line across: =", text(DisplayMode::Text, 15, 0, "═"), 3, 10, {U'═', '=', 15, 0}},
        {"a single line down: |", text(DisplayMode::Text, 15, 0, "│"), 3, 10, {U'│', '|', 15, 0}},
        {"a character ASCII cannot stand in for: ?",
         text(DisplayMode::Text, 7, 0, "é"),
         3,
         10,
         {U'é', '?', 7, 0}},
        {"a cleared cell in the clearing colours",
         text(DisplayMode::Text, 14, 1, "A"),
         3,
         11,
         {U' ', ' ', 7, 0}},
        {"text on the chart: white on black whatever its colours",
         text(DisplayMode::Graphics, 14, 1, "X"),
         3,
         10,
         {U'X', 'X', 15, 0}},
        {"points in the upper half", points({{72, 16}, {79, 17}}), 3, 10, {U'\u2809', '\'', 15, 0}},
        {"points in the lower half", points({{72, 22}}), 3, 10, {U'\u2840', '.', 15, 0}},
        {"points in both halves", points({{72, 16}, {76, 23}}), 3, 10, {U'\u2881', ':', 15, 0}},
        {"no points: a blank", points({{72, 16}}), 3, 11, {U' ', ' ', 15, 0}},
        {"a second line's points: yellow",
         secondLine({{72, 16}, {79, 17}}),
         3,
         10,
         {U'\u2809', '\'', 14, 0}},
        {"beside the second line: white", secondLine({{72, 16}}), 3, 11, {U' ', ' ', 15, 0}},
        {"a first line's point in the cell of a second line's point: yellow",
         [](Screen& screen) {
             // The cell holds one point of each line. The expected colour shows that a single
             // second-line point turns the whole cell yellow.
             screen.graphicsMode();
             screen.plotPoint(72, 16);
             screen.drawSecondLine(true);
             screen.plotPoint(76, 23);
         },
         3,
         10,
         {U'\u2881', ':', 14, 0}},
        {"a cleared screen forgets the second line",
         [](Screen& screen) {
             // After clearScreen, the same point plotted with the second line off shows white.
             // Only that one point is left, hence U+2801.
             screen.graphicsMode();
             screen.drawSecondLine(true);
             screen.plotPoint(72, 16);
             screen.drawSecondLine(false);
             screen.clearScreen();
             screen.plotPoint(72, 16);
         },
         3,
         10,
         {U'\u2801', '\'', 15, 0}},
    };
    // A fresh Screen for each case, so that earlier drawing cannot leak into later cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        c.draw(screen);
        EXPECT_EQ(paintedCell(screen, c.row, c.column), c.shown);
    }
}

// A curses screen whose output goes nowhere, for painting into its window.
class NullCurses {
  public:
    // newterm writes and reads /dev/null. If no xterm terminal description is found, screen_ stays
    // null and ready() reports it. resizeterm makes stdscr the model's size, so paint counts every
    // cell.
    NullCurses() {
        out_ = std::fopen("/dev/null", "w");
        in_ = std::fopen("/dev/null", "r");
        screen_ = newterm("xterm", out_, in_);
        if (screen_ != nullptr) resizeterm(Screen::rows, Screen::columns);
    }
    // endwin and delscreen run only for a screen that was made, while both streams are always
    // closed. Copying is deleted because the object owns these handles.
    ~NullCurses() {
        if (screen_ != nullptr) {
            endwin();
            delscreen(screen_);
        }
        std::fclose(out_);
        std::fclose(in_);
    }
    NullCurses(const NullCurses&) = delete;
    NullCurses& operator=(const NullCurses&) = delete;
    bool ready() const { return screen_ != nullptr; }

  private:
    FILE* out_;
    FILE* in_;
    SCREEN* screen_;
};

// Converts the 1-based row and column to curses' 0-based ones. A_CHARTEXT strips the attribute and
// colour bits from what mvwinch returns.
char shownAt(int row, int column) {
    return static_cast<char>(mvwinch(stdscr, row - 1, column - 1) & A_CHARTEXT);
}

// A frame paints only the cells whose character or colours changed since the last one;
// after invalidate() it paints them all. A cell scribbled on behind the painter's back
// shows which cells were painted.
TEST(ScreenPainterTest, PaintsOnlyTheCellsThatChanged) {
    NullCurses curses;
    if (!curses.ready()) GTEST_SKIP() << "no terminal description for xterm";
    ScreenPainter painter(false);
    Screen screen;
    screen.putCharacters("HELLO");
    // The first frame has no previous frame to compare with, so every cell is painted. An
    // unchanged second frame paints none.
    EXPECT_EQ(painter.paint(stdscr, screen), Screen::rows * Screen::columns);
    EXPECT_EQ(painter.paint(stdscr, screen), 0) << "nothing changed";

    // This X is written straight into stdscr, so it stays only while the painter leaves row 5
    // alone.
    mvwaddch(stdscr, 4, 0, 'X');  // row 5, column 1, not through the painter
    screen.moveCursor(1, 1);
    screen.putCharacters("J");
    EXPECT_EQ(painter.paint(stdscr, screen), 1);
    EXPECT_EQ(shownAt(1, 1), 'J');
    EXPECT_EQ(shownAt(5, 1), 'X') << "an unchanged cell is not painted again";

    // A colour change alone counts as a change.
    screen.setColors(14, 1);
    screen.moveCursor(1, 2);
    screen.putCharacters("E");  // the same character in other colours
    EXPECT_EQ(painter.paint(stdscr, screen), 1);

    // 7 on 0 are the colours the L of HELLO already has, so rewriting it changes nothing.
    screen.setColors(7, 0);
    screen.moveCursor(1, 3);
    screen.putCharacters("L");  // the same character and colours: nothing to paint
    EXPECT_EQ(painter.paint(stdscr, screen), 0);

    // After invalidate every cell is painted again, so row 5 goes back to the model's blank.
    painter.invalidate();
    EXPECT_EQ(painter.paint(stdscr, screen), Screen::rows * Screen::columns);
    EXPECT_EQ(shownAt(5, 1), ' ');
}

}  // namespace
}  // namespace zorbelix

#include "terminal/screen_painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace zorbelix {
namespace {

// What one cell shows, with and without Unicode, for each kind of cell of the model.
TEST(ScreenPainterTest, WhatACellShows) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> draw;  // draws into a fresh screen
        int row;
        int column;
        PaintedCell shown;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        c.draw(screen);
        EXPECT_EQ(paintedCell(screen, c.row, c.column), c.shown);
    }
}

}  // namespace
}  // namespace zorbelix

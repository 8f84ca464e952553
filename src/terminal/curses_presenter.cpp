#include "terminal/curses_presenter.h"

#include <curses.h>

#include <algorithm>
#include <string>

namespace zorbelix {

void CursesPresenter::presentFrame(const Frame& frame) {
    const Screen& screen = frame.screen;
    if (frame.window.rows < Screen::rows || frame.window.columns < Screen::columns) {
        if (frame.redrawAll) showSizeNotice(frame.window);
        shownVersion_ = screen.version() - 1;  // paint again once large enough
        refresh();
        return;
    }
    if (frame.redrawAll || screen.version() != shownVersion_) {
        if (frame.redrawAll) erase();
        painter_.paint(stdscr, screen);
        shownVersion_ = screen.version();
    }
    placeCursor(screen);
    refresh();
}

void CursesPresenter::showSizeNotice(WindowSize window) {
    erase();
    attrset(A_NORMAL);
    const std::string lines[] = {
        "zorbelix needs a terminal of at least 80 x 25.",
        "This one is " + std::to_string(window.columns) + " x " + std::to_string(window.rows) + ".",
        "Please make the window larger.",
    };
    int y = window.rows / 2 - 1;
    for (const std::string& line : lines) {
        const int length = static_cast<int>(line.size());
        const int x = window.columns > length ? (window.columns - length) / 2 : 0;
        mvaddnstr(std::max(y, 0), x, line.c_str(), window.columns);
        ++y;
    }
    curs_set(0);
}

void CursesPresenter::placeCursor(const Screen& screen) {
    const CursorShape& shape = screen.cursorShape();
    const bool visible = shape.visible && screen.mode() == DisplayMode::Text;
    if (visible) {
        const bool block = shape.startLine <= 1 && shape.stopLine >= 6;
        curs_set(block ? 2 : 1);
    } else {
        curs_set(0);
    }
    const int row = std::clamp(screen.cursorRow(), 1, Screen::rows);
    const int column = std::clamp(screen.cursorColumn(), 1, Screen::columns);
    move(row - 1, column - 1);
}

}  // namespace zorbelix

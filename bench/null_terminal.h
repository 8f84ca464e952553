#pragma once
// A curses screen of 80 x 25 whose output goes to /dev/null: what it costs to show the
// screen model in a terminal, without a terminal.

#include <curses.h>

#include <clocale>
#include <cstdio>
#include <optional>

#include "platform/screen.h"
#include "terminal/screen_painter.h"

namespace zorbelix::bench {

// A curses screen of 80 x 25 (or another size) that reads and writes /dev/null, current
// while it lives.
class NullCursesScreen {
  public:
    explicit NullCursesScreen(int rows = Screen::rows, int columns = Screen::columns) {
        std::setlocale(LC_ALL, "C.UTF-8");
        out_ = std::fopen("/dev/null", "w");
        in_ = std::fopen("/dev/null", "r");
        screen_ = newterm("xterm-256color", out_, in_);
        resizeterm(rows, columns);
        start_color();
    }
    ~NullCursesScreen() {
        endwin();
        delscreen(screen_);
        std::fclose(out_);
        std::fclose(in_);
    }
    NullCursesScreen(const NullCursesScreen&) = delete;
    NullCursesScreen& operator=(const NullCursesScreen&) = delete;

  private:
    FILE* out_;
    FILE* in_;
    SCREEN* screen_;
};

class NullTerminal {
  public:
    void present(const Screen& screen) {
        painter_.paint(stdscr, screen);
        wnoutrefresh(stdscr);
        doupdate();
    }

  private:
    NullCursesScreen curses_;
    ScreenPainter painter_{true};
};

}  // namespace zorbelix::bench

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

class NullTerminal {
  public:
    NullTerminal() {
        std::setlocale(LC_ALL, "C.UTF-8");
        out_ = std::fopen("/dev/null", "w");
        in_ = std::fopen("/dev/null", "r");
        screen_ = newterm("xterm-256color", out_, in_);
        resizeterm(Screen::rows, Screen::columns);
        start_color();
        painter_.emplace(true);
    }
    ~NullTerminal() {
        endwin();
        delscreen(screen_);
        std::fclose(out_);
        std::fclose(in_);
    }
    NullTerminal(const NullTerminal&) = delete;
    NullTerminal& operator=(const NullTerminal&) = delete;

    void present(const Screen& screen) {
        painter_->paint(stdscr, screen);
        wnoutrefresh(stdscr);
        doupdate();
    }

  private:
    FILE* out_;
    FILE* in_;
    SCREEN* screen_;
    std::optional<ScreenPainter> painter_;
};

}  // namespace zorbelix::bench

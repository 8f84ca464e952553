#pragma once
// Painting the screen model onto a curses window: the terminal's presenter (and the
// benchmark's). Needs a curses screen that is set up (start_color done when the terminal
// has colours).

#include <curses.h>

#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace zorbelix {

// The ANSI colour number of a CGA colour (0-15).
int ansiColor(int cga);

class ScreenPainter {
  public:
    // `unicode`: the locale is UTF-8 (else ASCII stand-ins are painted).
    explicit ScreenPainter(bool unicode);

    // Paints all 25 x 80 cells at the window's top-left corner (no refresh).
    void paint(WINDOW* window, const Screen& screen);

  private:
    void setCell(WINDOW* window, int y, int x, char32_t unicode, char ascii, int foreground,
                 int background);
    // Colour pair and attributes for a CGA foreground and background.
    struct Look {
        short pair;
        attr_t attributes;
    };
    Look look(int foreground, int background);

    bool unicode_;
    bool colours_;
    bool sixteenColours_;
    std::array<short, 256> pairs_{};  // by ANSI foreground * 16 + background; 0: none yet
    short nextPair_ = 1;
};

}  // namespace zorbelix

#pragma once
// The real terminal (ncursesw): the one owner of it, the presenter that shows the screen
// model, and the key source that reads it.
//
// Presenting: the 80 x 25 model fills the top-left of the terminal; CP437 characters as
// their Unicode equivalents (ASCII stand-ins without a UTF-8 locale); colours CGA -> ANSI
// 0->0 1->4 2->2 3->6 4->1 5->5 6->3 7->7 8->8 9->12 10->10 11->14 12->9 13->13 14->11
// 15->15. In graphics mode a cell with text shows the character; any other cell shows
// one braille character (U+2800 + bits) for its 8 x 8 block of points, dot (dx, dy) raised
// when any point with x in 8c+4dx..8c+4dx+3 and y in 8r+2dy..8r+2dy+1 is set. A terminal
// smaller than 80 x 25 shows a notice until it is large enough.
//
// The terminal is restored when the Terminal object goes away, on SIGTERM, SIGINT and
// SIGHUP, and before a companion program is started.

#include <memory>
#include <string>

#include "platform/key_source.h"
#include "platform/screen.h"

namespace zorbelix {

// The braille character for the 8 x 8 block of points of cell (row, column), from 1;
// 0 when no point of the block is set.
char32_t brailleForCell(const Screen& screen, int row, int column);

class Terminal : public KeySource {
  public:
    explicit Terminal(const Screen& screen);
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Shows the screen model if it changed since the last call.
    void present();
    // Gives the terminal back (idempotent); used before exec and at the end.
    void restore();

    // Presents, then waits for a key (see KeySource).
    std::optional<Key> readKey(std::chrono::milliseconds wait) override;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace zorbelix

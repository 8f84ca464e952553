#pragma once
// Showing the machine model. The model (platform/screen.h: text cells, the graphics
// bitmap, the text layer over it, the display mode, the cursor) knows nothing of how it
// is shown; a presenter gets the whole of it once per frame and decides what to draw.
// The curses presenter draws characters and braille, or the bitmap as a picture on a
// terminal that can show pixels.
//
// A frame, as the terminal runs it before each key read:
//   presenter.presentFrame({screen, {LINES, COLS}, redrawAll});

#include "platform/screen.h"

namespace zorbelix {

// The size of the terminal window, in character cells, and in pixels when the terminal
// says (TIOCGWINSZ; 0 when it does not).
struct WindowSize {
    int rows;
    int columns;
    int widthPixels = 0;
    int heightPixels = 0;
};

struct Frame {
    const Screen& screen;  // the whole machine model
    WindowSize window;
    // Draw everything afresh: the window was resized, or the terminal was taken back
    // (after a companion program or at the start). Otherwise a presenter may skip a frame
    // whose model has not changed (Screen::version()).
    bool redrawAll;
};

class Presenter {
  public:
    virtual ~Presenter() = default;
    // Shows the frame; when it returns, the terminal shows it.
    virtual void presentFrame(const Frame& frame) = 0;
};

}  // namespace zorbelix

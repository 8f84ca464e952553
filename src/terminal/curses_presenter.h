#pragma once
// The curses presenter: the 80 x 25 model fills the top-left of the terminal (see
// terminal/screen_painter.h for what each cell shows), the cursor as the model sets it
// (visible only in text mode; a block when it covers lines 1-6 of the cell). A window
// smaller than 80 x 25 shows a notice, centred, until it is large enough:
//   zorbelix needs a terminal of at least 80 x 25.
//   This one is 70 x 20.
//   Please make the window larger.
// Needs curses set up (initscr, start_color when the terminal has colours).

#include <cstdint>

#include "terminal/presenter.h"
#include "terminal/screen_painter.h"

namespace zorbelix {

class CursesPresenter : public Presenter {
  public:
    // `unicode`: the locale is UTF-8 (else ASCII stand-ins are painted).
    explicit CursesPresenter(bool unicode) : painter_(unicode) {}

    void presentFrame(const Frame& frame) override;

  private:
    void showSizeNotice(WindowSize window);
    void placeCursor(const Screen& screen);

    ScreenPainter painter_;
    std::uint64_t shownVersion_ = 0;  // of the model last painted
};

}  // namespace zorbelix

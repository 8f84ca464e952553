#pragma once
// The real terminal (ncursesw): the one owner of it. It shows the screen model through a
// presenter (terminal/curses_presenter.h) before each wait for a key, and reads keys: curses
// decodes what its terminal description knows (terminal/curses_keys.h), escape sequences
// and UTF-8 are put together here (terminal/key_decoding.h).
//
// How charts are shown (terminal/graphics_choice.h): for auto outside tmux and screen the
// terminal is asked as it is taken (terminal/terminal_answers.h) and the first screen is
// drawn at once, in braille; the answers are picked out of the key input whenever they
// come (never typed into a question, keys typed meanwhile kept), and once the device
// attributes have come the charts are shown the way they settle.
//
// The terminal is restored when the Terminal object goes away, on the ending signals
// (terminal/end_signals.h, installed before anything changes the terminal), on
// std::terminate, and before a companion program is started (restore(); the next present
// takes it back).
//
//   Terminal terminal(screen, GraphicsSetting::Auto);  // curses from here
//   Keyboard keyboard(terminal);    // reads present the screen, then wait for a key
//
// Each frame reaches the terminal in one write().

#include <memory>

#include "platform/key_source.h"
#include "platform/screen.h"
#include "terminal/graphics_choice.h"

namespace zorbelix {

class Terminal : public KeySource {
  public:
    Terminal(const Screen& screen, GraphicsSetting graphics);
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Shows the screen model if it changed since the last call.
    void present();
    // Gives the terminal back (idempotent); used before exec and at the end.
    void restore();

    // Presents, then waits for a key (see KeySource). Throws TerminalClosed when the
    // terminal went away or an ending signal came. A look that does not wait (`wait` 0)
    // comes in the middle of work: it presents only when the last frame, or the last wait
    // for a key, is some tens of milliseconds old, so that a quick operation paints only
    // the screen it ends on, and a long one a frame now and then.
    std::optional<Key> readKey(std::chrono::milliseconds wait) override;
    // Presents at once, however short a time the last frame has stood.
    void showScreenNow() override;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace zorbelix

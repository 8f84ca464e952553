#pragma once
// The keyboard as the program uses it: polling, waiting, and the press rules of the
// function keys. Which operation a key starts is the menus' business (ui/menu.h); the
// keyboard only knows which keys are live.
//
// A press of a live function key is never returned: pollKey, waitKey and line entry throw
// FunctionKeyPressed instead, which unwinds the running operation (its files close on the
// way) to the menu loop whose keys are live; that loop then runs the key's entry. The
// interrupted operation never continues, and the nesting does not grow. While a key's
// operation runs (a RunningKey lives), a further press of that same key is held and handed
// out by takeHeldKey() when the operation ends. A press of a key that is not live reaches
// pollKey, waitKey and line entry as an ordinary key (line entry ignores it).
//
// Alternative to F1-F10 for terminals that keep some function keys for themselves:
// Alt+digit (Esc and a digit sent together) is F1-F9 or F10, decoded by the terminal key
// source; Esc and then a digit typed within about a second is the same function key
// wherever a digit cannot be an answer (platform/escape_digit.h). A reader that takes
// digits as typed text says so with escapeUsed(); Esc itself is always returned.
//
//   {
//       const Keyboard::LiveKeys outer(keyboard);  // the outer menu's keys come back at the end
//       keyboard.setLiveKeys(FunctionKeys::all());
//       ... a FunctionKeyPressed{n} caught here:
//       const Keyboard::RunningKey running(keyboard, n);
//       ... n's operation; a press of n meanwhile is held
//   }

#include <chrono>
#include <optional>
#include <utility>

#include "platform/escape_digit.h"
#include "platform/function_key_rules.h"
#include "platform/function_keys.h"
#include "platform/key.h"
#include "platform/key_source.h"
#include "platform/program_control.h"

namespace zorbelix {

struct FunctionKeyPressed : ControlTransfer {
    explicit FunctionKeyPressed(int n) : key(n) {}
    const char* what() const noexcept override { return "a function key was pressed"; }
    int key;  // 1..10
};

class Keyboard {
  public:
    using Now = EscapeDigit::TimePoint (*)();
    // `now`: the time keys are read at (tests pass a clock of their own).
    explicit Keyboard(KeySource& source, Now now = &steadyNow) : source_(source), now_(now) {}

    // Returns at once with a key or nothing. `wait` lets a menu's clock loop sleep in
    // the read instead of spinning; it returns as soon as a key arrives.
    std::optional<Key> pollKey(std::chrono::milliseconds wait = std::chrono::milliseconds{0});
    // Waits as long as it takes.
    Key waitKey();
    // Has the key source show the screen now (KeySource::showScreenNow); reads no key.
    void showScreenNow() { source_.showScreenNow(); }

    // The Esc just returned was read where a digit is typed text: a digit after it is a digit.
    void escapeUsed() { escapeDigit_.escapeUsed(); }

    // A menu's keys become the live ones, the others not. A key made live inside its own
    // running operation loses its hold (a menu nested in that operation takes the key
    // over); a press held until then is dropped, as it was meant for the operation
    // already running.
    void setLiveKeys(FunctionKeys keys);
    // `keys` stop being live; the others stay as they are (a question that must not be
    // left for an operation on the history file).
    void withdrawKeys(FunctionKeys keys) { live_ = live_.without(keys); }
    FunctionKeys liveKeys() const { return live_; }
    bool isLive(int n) const { return live_.contains(n); }

    // A key held while its own operation ran, if any (cleared by the call).
    std::optional<int> takeHeldKey();

    // Keeps the live keys of the outer menu and gives them back when it ends, however it
    // ends; the menu in between sets its own.
    class LiveKeys {
      public:
        explicit LiveKeys(Keyboard& keyboard) : keyboard_(keyboard), outer_(keyboard.live_) {}
        ~LiveKeys() { keyboard_.live_ = outer_; }
        LiveKeys(const LiveKeys&) = delete;
        LiveKeys& operator=(const LiveKeys&) = delete;

      private:
        Keyboard& keyboard_;
        FunctionKeys outer_;
    };

    // While it lives, the operation of function key `key` runs: presses of that key are
    // held. The key running before is restored however the operation ends (a nested menu
    // may run an operation of its own and be left by an exception).
    class RunningKey {
      public:
        RunningKey(Keyboard& keyboard, int key)
            : keyboard_(keyboard), previous_(std::exchange(keyboard.keys_.runningKey, key)) {}
        ~RunningKey() { keyboard_.keys_.runningKey = previous_; }
        RunningKey(const RunningKey&) = delete;
        RunningKey& operator=(const RunningKey&) = delete;

      private:
        Keyboard& keyboard_;
        int previous_;
    };

  private:
    static EscapeDigit::TimePoint steadyNow() { return std::chrono::steady_clock::now(); }
    // Reads one key from the source; a live function key throws (or is held).
    std::optional<Key> next(std::chrono::milliseconds wait);

    KeySource& source_;
    Now now_;
    EscapeDigit escapeDigit_;
    FunctionKeys live_;
    FunctionKeyState keys_;  // the running and held key
};

}  // namespace zorbelix

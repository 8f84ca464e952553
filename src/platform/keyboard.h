#pragma once
// The keyboard as the program uses it: polling, waiting, and function keys bound to
// operations.
//
// A press of an enabled, bound function key is never returned: pollKey, waitKey and line
// entry throw FunctionKeyPressed instead, which unwinds the running operation (its files
// close on the way) to the menu loop that bound the key; that loop then runs the key's
// operation (runBoundOperation). The interrupted operation never continues, and the
// nesting does not grow. While a key's operation runs, a further press of that same key
// is held and handed out by takeHeldKey() when the operation ends.
//
// Alternative to F1-F10 for terminals that keep some function keys for themselves:
// Alt+digit (Esc and a digit sent together) is F1-F9 or F10, decoded by the terminal key
// source; Esc and then a digit typed within about a second is the same function key
// wherever a digit cannot be an answer (platform/escape_digit.h). A reader that takes
// digits as typed text says so with escapeUsed(); Esc itself is always returned.

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "platform/escape_digit.h"
#include "platform/function_key_rules.h"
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
    using Now = std::function<EscapeDigit::TimePoint()>;
    // `now`: the time keys are read at (tests pass a clock of their own).
    explicit Keyboard(
        KeySource& source, Now now = [] { return std::chrono::steady_clock::now(); })
        : source_(source), now_(std::move(now)) {}

    // Returns at once with a key or nothing. `wait` lets a menu's clock loop sleep in
    // the read instead of spinning; it returns as soon as a key arrives.
    std::optional<Key> pollKey(std::chrono::milliseconds wait = std::chrono::milliseconds{0});
    // Waits as long as it takes.
    Key waitKey();
    // Has the key source show the screen now (KeySource::showScreen); reads no key.
    void showScreen() { source_.showScreen(); }

    // The Esc just returned was read where a digit is typed text: a digit after it is a digit.
    void escapeUsed() { escapeDigit_.escapeUsed(); }

    void bindFunctionKey(int n, std::function<void()> operation);
    // Enabling a key inside its own running operation lifts the hold on it (a menu
    // nested in that operation binds its own keys afresh); a press held until then is
    // dropped, as it was meant for the operation already running.
    void enableFunctionKey(int n);
    // A disabled key's press reaches pollKey, waitKey and line entry as an ordinary key
    // (line entry ignores it).
    void disableFunctionKey(int n);
    void disableAllFunctionKeys();
    bool isLive(int n) const;  // bound and enabled

    // Runs the operation bound to key n (called by the menu loop that caught
    // FunctionKeyPressed). Presses of n meanwhile are held.
    void runBoundOperation(int n);
    // A key held while its own operation ran, if any (cleared by the call).
    std::optional<int> takeHeldKey();

  private:
    // Reads one key from the source; a live function key throws (or is held).
    std::optional<Key> next(std::chrono::milliseconds wait);

    KeySource& source_;
    Now now_;
    EscapeDigit escapeDigit_;
    std::array<std::function<void()>, 11> operations_{};
    std::array<bool, 11> enabled_{};
    FunctionKeyState keys_;  // the running and held key
};

}  // namespace zorbelix

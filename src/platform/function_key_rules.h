#pragma once
// The function keys' hold and running rules, as a pure transition (the Keyboard applies
// it; see platform/keyboard.h for the whole story).
//
// While the operation of key n runs (runningKey == n), a press of n does not interrupt
// it: it is held, and handed out once the operation ends. A press of another live key
// interrupts the operation. A press of a key that is not live (no menu made it live, or
// it was withdrawn) is an ordinary key. Making n live inside its own operation (a nested
// menu takes its keys over) lifts the hold and drops a press held so far.
//   pressFunctionKey({3, none}, 3, true)  -> {{3, 3}, Held}
//   pressFunctionKey({3, none}, 5, true)  -> {{3, none}, Interrupts}
//   enableFunctionKeyRule({3, 3}, 3)      -> {0, none}

#include <optional>

namespace zorbelix {

struct FunctionKeyState {
    int runningKey = 0;          // the key whose operation runs, 0 when none does
    std::optional<int> heldKey;  // a press of the running key, kept for later
    bool operator==(const FunctionKeyState&) const = default;
};

enum class PressOutcome {
    Ordinary,    // the press comes back as a key
    Held,        // swallowed now, handed out when the operation ends
    Interrupts,  // unwinds to the menu loop that runs the key's entry
};

struct PressResult {
    FunctionKeyState state;
    PressOutcome outcome;
    bool operator==(const PressResult&) const = default;
};

// A press of function key `key` (1-10); `live`: a menu made it live.
PressResult pressFunctionKey(FunctionKeyState state, int key, bool live);

// Key `key` is made live.
FunctionKeyState enableFunctionKeyRule(FunctionKeyState state, int key);

}  // namespace zorbelix

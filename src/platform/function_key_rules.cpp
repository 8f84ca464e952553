#include "platform/function_key_rules.h"

namespace zorbelix {

PressResult pressFunctionKey(FunctionKeyState state, int key, bool live) {
    if (!live) return {state, PressOutcome::Ordinary};
    if (key != state.runningKey) return {state, PressOutcome::Interrupts};
    state.heldKey = key;
    return {state, PressOutcome::Held};
}

FunctionKeyState enableFunctionKeyRule(FunctionKeyState state, int key) {
    // A menu nested in key n's own operation takes the key over: its presses are no longer
    // held for the outer operation, and a press held so far is dropped (it was meant for
    // the operation that is already running).
    if (key == state.runningKey) {
        state.runningKey = 0;
        if (state.heldKey == key) state.heldKey.reset();
    }
    return state;
}

}  // namespace zorbelix

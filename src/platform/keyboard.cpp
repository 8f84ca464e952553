/*
 * Reads keys from the source, rewrites Esc-digit pairs through EscapeDigit, then applies the
 * function-key rules: other keys come back, a held press gives nothing, and a live key other than
 * the running one throws FunctionKeyPressed.
 */
#include "platform/keyboard.h"

#include <utility>

namespace zorbelix {

namespace {

// How long waitKey sleeps in one read; it reads again until a key comes.
constexpr std::chrono::milliseconds waitSlice{1000};

}  // namespace

std::optional<Key> Keyboard::pollKey(std::chrono::milliseconds wait) { return next(wait); }

Key Keyboard::waitKey() {
    for (;;) {
        // A held press comes back empty too, so the loop keeps reading instead of returning it.
        if (std::optional<Key> key = next(waitSlice)) return *key;
    }
}

void Keyboard::setLiveKeys(FunctionKeys keys) {
    live_ = keys;
    for (int key = 1; key <= 10; ++key)
        if (keys.contains(key)) keys_ = enableFunctionKeyRule(keys_, key);
}

std::optional<int> Keyboard::takeHeldKey() { return std::exchange(keys_.heldKey, std::nullopt); }

std::optional<Key> Keyboard::next(std::chrono::milliseconds wait) {
    std::optional<Key> key = source_.readKey(wait);
    if (!key) return key;
    // The translation runs before the function-key check, so Esc then '3' counts as a press of F3.
    key = escapeDigit_.translate(*key, now_());
    if (key->name != KeyName::Function) return key;
    const PressResult press = pressFunctionKey(keys_, key->function, isLive(key->function));
    keys_ = press.state;
    switch (press.outcome) {
        case PressOutcome::Ordinary:
            return key;
        case PressOutcome::Held:
            return std::nullopt;
        case PressOutcome::Interrupts:
            break;
    }
    throw FunctionKeyPressed{key->function};
}

}  // namespace zorbelix

#include "platform/keyboard.h"

#include <utility>

namespace zorbelix {

namespace {

bool isFunctionKeyNumber(int n) { return n >= 1 && n <= 10; }

// How long waitKey sleeps in one read; it reads again until a key comes.
constexpr std::chrono::milliseconds waitSlice{1000};

}  // namespace

std::optional<Key> Keyboard::pollKey(std::chrono::milliseconds wait) { return next(wait); }

Key Keyboard::waitKey() {
    for (;;) {
        if (std::optional<Key> key = next(waitSlice)) return *key;
    }
}

void Keyboard::bindFunctionKey(int n, std::function<void()> operation) {
    if (!isFunctionKeyNumber(n)) return;
    operations_[n] = std::move(operation);
}

void Keyboard::enableFunctionKey(int n) {
    if (!isFunctionKeyNumber(n)) return;
    enabled_[n] = true;
    keys_ = enableFunctionKeyRule(keys_, n);
}

void Keyboard::disableFunctionKey(int n) {
    if (isFunctionKeyNumber(n)) enabled_[n] = false;
}

void Keyboard::disableAllFunctionKeys() { enabled_.fill(false); }

bool Keyboard::isLive(int n) const {
    return isFunctionKeyNumber(n) && enabled_[n] && static_cast<bool>(operations_[n]);
}

void Keyboard::runBoundOperation(int n) {
    if (!isLive(n)) return;
    // The running key is restored however the operation ends: a nested menu may run an
    // operation of its own and be left by an exception.
    struct RunningKey {
        int& running;
        int previous;
        ~RunningKey() { running = previous; }
    } guard{keys_.runningKey, keys_.runningKey};
    keys_.runningKey = n;
    // A copy: the operation may bind the key afresh while it runs.
    const std::function<void()> operation = operations_[n];
    operation();
}

std::optional<int> Keyboard::takeHeldKey() { return std::exchange(keys_.heldKey, std::nullopt); }

std::optional<Key> Keyboard::next(std::chrono::milliseconds wait) {
    std::optional<Key> key = source_.readKey(wait);
    if (!key) return key;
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

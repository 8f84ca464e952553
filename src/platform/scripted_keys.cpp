#include "platform/scripted_keys.h"

#include "platform/after_frame.h"

namespace zorbelix {

void ScriptedKeys::type(std::string_view cp437) {
    for (char c : cp437) {
        const auto byte = static_cast<std::uint8_t>(c);
        switch (byte) {
            case '\r':
            case '\n':
                press(KeyName::Enter);
                break;
            case '\b':
                press(KeyName::Backspace);
                break;
            case 27:
                press(KeyName::Escape);
                break;
            default:
                push(Key::typed(byte));
        }
    }
}

void ScriptedKeys::press(KeyName name) { push(Key::named(name)); }

void ScriptedKeys::pressFunction(int n) { push(Key::functionKey(n)); }

void ScriptedKeys::push(Key key) { script_.emplace_back(key); }

void ScriptedKeys::pause() { script_.emplace_back(std::nullopt); }

// A read that would block on the real terminal finds nothing here at once: it counts as
// an idle read like a poll, so a loop waiting on an empty script always comes to an end.
std::optional<Key> ScriptedKeys::readKey(std::chrono::milliseconds wait) {
    ++reads_;
    lastWait_ = wait;
    doWorkAfterFrame();
    if (onRead_) onRead_();
    if (!script_.empty()) {
        const std::optional<Key> key = script_.front();
        script_.pop_front();
        return key;
    }
    if (idleReads_ >= idleReadsAllowed_) throw ScriptExhausted{};
    ++idleReads_;
    return std::nullopt;
}

}  // namespace zorbelix

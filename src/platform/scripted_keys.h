#pragma once
// A keyboard script for tests: keys are taken in order; when the script is empty a few
// reads still find nothing (so that a menu's clock loop can go round), and then the
// script throws ScriptExhausted, which ends the program under test.
//
//   ScriptedKeys keys;
//   keys.type("XYZ\r");            // characters; '\r' is Enter
//   keys.press(KeyName::Escape);
//   keys.pressFunction(10);        // F10

#include <deque>
#include <functional>
#include <string_view>

#include "platform/key_source.h"

namespace zorbelix {

struct ScriptExhausted {};

class ScriptedKeys : public KeySource {
  public:
    // After the script is empty, this many reads find nothing before ScriptExhausted.
    explicit ScriptedKeys(int idleReadsAllowed = 50) : idleReadsAllowed_(idleReadsAllowed) {}

    void type(std::string_view cp437);  // '\r' and '\n' become Enter, '\b' Backspace, 27 Escape
    void press(KeyName name);
    void pressFunction(int n);
    void push(Key key);
    // Inserts an empty read (a poll that finds nothing) at this point of the script.
    void pause();
    // Called on every read, before a key is taken (tests advance a fixed clock here).
    void onRead(std::function<void()> hook) { onRead_ = std::move(hook); }

    // Called when the program asks for the screen to be shown between two reads (tests
    // look at the screen and the files at that moment here).
    void onShowNow(std::function<void()> hook) { onShowNow_ = std::move(hook); }

    std::optional<Key> readKey(std::chrono::milliseconds wait) override;
    void showScreenNow() override {
        ++showsNow_;
        if (onShowNow_) onShowNow_();
    }
    // How many times the screen was asked to be shown between two reads.
    int showsNow() const { return showsNow_; }
    bool empty() const { return script_.empty(); }
    int reads() const { return reads_; }
    // The wait asked for by the last read (a script never waits).
    std::chrono::milliseconds lastWait() const { return lastWait_; }

  private:
    std::deque<std::optional<Key>> script_;
    std::function<void()> onRead_;
    std::function<void()> onShowNow_;
    int showsNow_ = 0;
    int idleReadsAllowed_;
    int idleReads_ = 0;
    int reads_ = 0;
    std::chrono::milliseconds lastWait_{0};
};

}  // namespace zorbelix

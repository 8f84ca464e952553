#pragma once
// Where keys come from: the terminal, or a script in tests. Everything above this seam
// (function keys, line entry, menus) is the same in both.

#include <chrono>
#include <optional>

#include "platform/key.h"

namespace zorbelix {

class KeySource {
  public:
    virtual ~KeySource() = default;
    // The next key, waiting at most `wait` (zero: only look). Empty when none came.
    // The terminal source shows the screen before it waits and throws TerminalClosed
    // when the terminal goes away; a script throws ScriptExhausted when it runs dry.
    virtual std::optional<Key> readKey(std::chrono::milliseconds wait) = 0;
    // Shows the screen now, without reading a key and whatever the time since the last
    // frame: for work long enough to be noticed between two reads (a long file's write).
    // Nothing to do for a script.
    virtual void showScreenNow() {}
};

}  // namespace zorbelix

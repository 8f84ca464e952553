/*
 * Turns Esc followed by a timely digit into a function key, keeping only the last unused Esc's
 * time between calls.
 */
#include "platform/escape_digit.h"

namespace zorbelix {

Key EscapeDigit::translate(const Key& key, TimePoint now) {
    if (key.name == KeyName::Escape) {
        escapeAt_ = now;
        return key;
    }
    const std::optional<TimePoint> escapeAt = escapeAt_;
    // Cleared before the check, so one Esc converts at most one digit.
    escapeAt_.reset();
    const bool digit =
        key.name == KeyName::Character && key.character >= '0' && key.character <= '9';
    if (!digit || !escapeAt || now - *escapeAt > escapeDigitWindow) return key;
    const int n = key.character - '0';
    return Key::functionKey(n == 0 ? 10 : n);
}

}  // namespace zorbelix

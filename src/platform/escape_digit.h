#pragma once
// Esc then a digit as a function key, at human speed, for terminals that keep F1-F10 for
// themselves. A pure rule on keys and the moments they were read; the Keyboard applies it.
//
// An Esc is remembered when it is read. A digit read within `escapeDigitWindow` after it
// is a function key: 1-9 are F1-F9, 0 is F10. Any other key in between forgets the Esc, and
// so does the reader of the Esc when a digit may be an answer where it was read (every
// line entry but a yes/no question): then the digit that follows is just a digit. Where a
// digit cannot be an answer (a menu, a chart, a yes/no question) the pair counts as the
// function key.
// (Esc and a digit sent together, as Alt+digit is, are a function key already in the
// terminal's key decoding, whatever the reader does with Esc.)
//
//   EscapeDigit rule;
//   rule.translate(Esc, t0);            -> Esc (remembered)
//   rule.translate(typed '3', t0+0.3s)  -> F3
//   rule.translate(Esc, t1); rule.escapeUsed();
//   rule.translate(typed '3', t1+0.3s)  -> '3'

#include <chrono>
#include <optional>

#include "platform/key.h"

namespace zorbelix {

inline constexpr std::chrono::milliseconds escapeDigitWindow{1000};

class EscapeDigit {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // The key `key`, read at `now`, stands for.
    Key translate(const Key& key, TimePoint now);
    // The Esc just read did something where it was read: the next digit is a digit.
    void escapeUsed() { escapeAt_.reset(); }

  private:
    std::optional<TimePoint> escapeAt_;  // an Esc read and not used
};

}  // namespace zorbelix

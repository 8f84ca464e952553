#pragma once
// Asking the terminal what it can show (see terminal_answers.h), once at start, before
// curses takes the terminal.

#include <chrono>

#include "terminal/terminal_answers.h"

namespace zorbelix {

// A terminal that answers does so within a few milliseconds; one that does not costs
// this much, once.
inline constexpr std::chrono::milliseconds probeTimeout{50};

// Writes terminalQueries to outputFd and reads the answers from inputFd (a terminal,
// often the same one) until the DA1 answer is complete or `timeout` has passed since the
// call. Meanwhile the input terminal reads byte by byte without echo; its mode is put
// back as it was before returning. An input that is not a terminal is not asked: no
// answers.
TerminalAnswers probeTerminal(int inputFd, int outputFd,
                              std::chrono::milliseconds timeout = probeTimeout);

}  // namespace zorbelix

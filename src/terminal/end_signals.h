#pragma once
// Signals that end the program (SIGTERM, SIGINT, SIGHUP), and the last-resort restore of
// the terminal for when the program cannot unwind to the terminal's owner.
//
// The first signal only asks the program to end: pendingEndSignal() turns non-zero, and the
// terminal's next key read throws TerminalClosed, which unwinds everything (files close)
// and restores the terminal. A second signal before that happens ends the program at once
// with status 128 + its number, after restoreTerminalAtOnce().
//
//   EndSignalHandlers handlers;   // installed; the previous ones come back when it goes
//   ... if (pendingEndSignal() != 0) throw TerminalClosed{pendingEndSignal()};

#include <csignal>

namespace zorbelix {

// The ending signal received, 0 while none was.
int pendingEndSignal();

// Keeps the terminal settings of now (before curses changes them) for
// restoreTerminalAtOnce.
void rememberTerminalSettings();

// Gives the terminal back with async-signal-safe calls only: the remembered settings, the
// normal colours, a visible cursor, the normal screen. For a signal handler or
// std::terminate, where curses cannot be trusted.
void restoreTerminalAtOnce();

// The ending signals' handlers, installed for the object's lifetime.
class EndSignalHandlers {
  public:
    EndSignalHandlers();
    ~EndSignalHandlers();
    EndSignalHandlers(const EndSignalHandlers&) = delete;
    EndSignalHandlers& operator=(const EndSignalHandlers&) = delete;

  private:
    struct sigaction previous_[3] = {};
};

// While one exists, std::terminate (an exception thrown where none may be) restores the
// terminal, says so on stderr and aborts, instead of leaving the terminal in curses mode.
class TerminateRestoresTerminal {
  public:
    TerminateRestoresTerminal();
    ~TerminateRestoresTerminal();
    TerminateRestoresTerminal(const TerminateRestoresTerminal&) = delete;
    TerminateRestoresTerminal& operator=(const TerminateRestoresTerminal&) = delete;

  private:
    void (*previous_)();
};

}  // namespace zorbelix

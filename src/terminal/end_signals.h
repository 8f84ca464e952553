#pragma once
// Signals that end the program, and the last-resort restore of the terminal for when the
// program cannot unwind to the terminal's owner.
//
// Every signal whose default action ends a process and that comes from outside (SIGTERM,
// SIGINT, SIGHUP, SIGQUIT - Ctrl+\ -, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO,
// SIGXCPU, SIGPWR, the real-time signals) only asks the program to end: pendingEndSignal()
// turns non-zero, and the terminal's next key read throws TerminalClosed, which unwinds
// everything (files close, "STK.TMP" goes) and restores the terminal. A second signal
// before that happens ends the program at once, after restoreTerminalAtOnce(): by its
// default action when that dumps core, otherwise with status 128 + its number. Faults of
// the program itself (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS, real or
// sent) first restore the terminal at once, then take the action they had before (their
// default: the program ends with its core; under a sanitizer, its report); so does the
// end a sanitizer makes by its own exit.
//
// SIGPIPE and SIGXFSZ are ignored while the handlers are installed: a write to a closed
// pipe or past the file-size limit then fails with EPIPE or EFBIG, an ordinary failure.
//
//   EndSignalHandlers handlers;   // installed; the previous ones come back when it goes
//   ... if (pendingEndSignal() != 0) throw TerminalClosed{pendingEndSignal()};

#include <csignal>

namespace zorbelix {

// The ending signal received, 0 while none was.
int pendingEndSignal();

// For a signal whose default action dumps core (SIGQUIT, SIGXCPU): ends the process by
// that action, so that the system takes its core where it is set up to. Call it once the
// terminal is restored. Returns for any other signal.
//   if (status > 128) endAsCoreSignal(status - 128);
void endAsCoreSignal(int signal);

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
    struct sigaction previous_[NSIG] = {};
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

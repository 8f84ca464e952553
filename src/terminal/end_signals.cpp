#include "terminal/end_signals.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "host/write_all.h"

namespace zorbelix {

namespace {

// Set by the signal handler; read between key reads.
volatile std::sig_atomic_t pendingSignal = 0;
// The terminal settings from before curses took over, for the last-resort restore.
struct termios originalSettings;
bool haveOriginalSettings = false;

// The signals from outside whose default action ends the process (the real-time ones are
// added at run time: their numbers are not constants).
constexpr int endingSignals[] = {
    SIGTERM,   SIGINT,    SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGVTALRM, SIGPROF, SIGIO,   SIGXCPU,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Their cause comes back as the failure of a write instead.
constexpr int ignoredSignals[] = {SIGPIPE, SIGXFSZ};
// Faults of the program itself (or such a signal sent from outside): the terminal is given
// back, then the signal does what it did before (its default action, or a sanitizer's
// report).
constexpr int faultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
// The actions the fault handlers replaced, for the handler to put back.
struct sigaction previousFaultAction[NSIG];

bool dumpsCore(int signal) { return signal == SIGQUIT || signal == SIGXCPU; }

template <typename Function>
void forEachEndingSignal(Function function) {
    for (int signal : endingSignals) function(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) function(signal);
}

// Ends the process as `signal`'s default action does; async-signal-safe.
[[noreturn]] void dieBy(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal);
    sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
    raise(signal);
    _exit(128 + signal);
}

// The last words of a process that is going: written without waiting for a terminal that
// takes nothing (writeAll is async-signal-safe); what cannot be written is lost.
void writeLastWords(int fd, std::string_view text) {
    (void)writeAll(fd, text, std::chrono::milliseconds{0});
}

extern "C" void onEndSignal(int signal) {
    if (pendingSignal == 0) {
        pendingSignal = signal;
        return;
    }
    restoreTerminalAtOnce();
    if (dumpsCore(signal)) dieBy(signal);
    _exit(128 + signal);
}

extern "C" void onFaultSignal(int signal, siginfo_t* info, void*) {
    const int saved = errno;
    restoreTerminalAtOnce();
    sigaction(signal, &previousFaultAction[signal], nullptr);
    // A signal sent (kill, raise, abort) is sent again, to be taken by the action put back
    // once this handler returns; a real fault happens again when the faulting instruction
    // runs again.
    if (info == nullptr || info->si_code <= 0) raise(signal);
    errno = saved;
}

// Sanitizers end the program through their own exit, not by a signal.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

extern "C" void restoreAtSanitizerDeath() { restoreTerminalAtOnce(); }

void onTerminate() {
    restoreTerminalAtOnce();
    static const char message[] = "zorbelix: ended by an error it could not handle\n";
    writeLastWords(STDERR_FILENO, {message, sizeof message - 1});
    std::abort();
}

}  // namespace

int pendingEndSignal() { return pendingSignal; }

void endAsCoreSignal(int signal) {
    if (signal > 0 && signal < NSIG && dumpsCore(signal)) dieBy(signal);
}

void rememberTerminalSettings() {
    haveOriginalSettings = tcgetattr(STDIN_FILENO, &originalSettings) == 0;
}

void restoreTerminalAtOnce() {
    if (haveOriginalSettings) tcsetattr(STDIN_FILENO, TCSANOW, &originalSettings);
    static const char reset[] = "\x1b[0m\x1b[?25h\x1b[?1049l\r\n";
    writeLastWords(STDOUT_FILENO, {reset, sizeof reset - 1});
}

EndSignalHandlers::EndSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    forEachEndingSignal([&](int signal) { sigaction(signal, &action, &previous_[signal]); });
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int signal : ignoredSignals) sigaction(signal, &ignore, &previous_[signal]);
    struct sigaction fault {};
    fault.sa_sigaction = onFaultSignal;
    fault.sa_flags = SA_SIGINFO;
    sigemptyset(&fault.sa_mask);
    for (int signal : faultSignals) {
        sigaction(signal, &fault, &previous_[signal]);
        previousFaultAction[signal] = previous_[signal];
    }
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(restoreAtSanitizerDeath);
}

EndSignalHandlers::~EndSignalHandlers() {
    forEachEndingSignal([&](int signal) { sigaction(signal, &previous_[signal], nullptr); });
    for (int signal : ignoredSignals) sigaction(signal, &previous_[signal], nullptr);
    for (int signal : faultSignals) sigaction(signal, &previous_[signal], nullptr);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
}

TerminateRestoresTerminal::TerminateRestoresTerminal()
    : previous_(std::set_terminate(onTerminate)) {}

TerminateRestoresTerminal::~TerminateRestoresTerminal() { std::set_terminate(previous_); }

}  // namespace zorbelix

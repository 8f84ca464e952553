#include "terminal/end_signals.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>

namespace zorbelix {

namespace {

// Set by the signal handler; read between key reads.
volatile std::sig_atomic_t pendingSignal = 0;
// The terminal settings from before curses took over, for the last-resort restore.
struct termios originalSettings;
bool haveOriginalSettings = false;

constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

void writeAll(int fd, const char* text, std::size_t size) {
    [[maybe_unused]] const ssize_t written = write(fd, text, size);
}

extern "C" void onEndSignal(int signal) {
    if (pendingSignal == 0) {
        pendingSignal = signal;
        return;
    }
    restoreTerminalAtOnce();
    _exit(128 + signal);
}

void onTerminate() {
    restoreTerminalAtOnce();
    static const char message[] = "zorbelix: ended by an error it could not handle\n";
    writeAll(STDERR_FILENO, message, sizeof message - 1);
    std::abort();
}

}  // namespace

int pendingEndSignal() { return pendingSignal; }

void rememberTerminalSettings() {
    haveOriginalSettings = tcgetattr(STDIN_FILENO, &originalSettings) == 0;
}

void restoreTerminalAtOnce() {
    if (haveOriginalSettings) tcsetattr(STDIN_FILENO, TCSANOW, &originalSettings);
    static const char reset[] = "\x1b[0m\x1b[?25h\x1b[?1049l\r\n";
    writeAll(STDOUT_FILENO, reset, sizeof reset - 1);
}

EndSignalHandlers::EndSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(handledSignals[i], &action, &previous_[i]);
}

EndSignalHandlers::~EndSignalHandlers() {
    for (int i = 0; i < 3; ++i) sigaction(handledSignals[i], &previous_[i], nullptr);
}

TerminateRestoresTerminal::TerminateRestoresTerminal()
    : previous_(std::set_terminate(onTerminate)) {}

TerminateRestoresTerminal::~TerminateRestoresTerminal() { std::set_terminate(previous_); }

}  // namespace zorbelix

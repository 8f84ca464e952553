/*
 * Asks the terminal its capabilities and waits for the answers. RawInput turns off canonical input
 * and echo for the exchange. The queries are written, and the input is polled and read against one
 * deadline until a DA1 answer completes. The mode is put back before whatever arrived is parsed.
 */
#include "terminal/terminal_probe.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace zorbelix {

namespace {

using Clock = std::chrono::steady_clock;

// Puts the terminal's mode back on every way out.
class RawInput {
  public:
    RawInput(int fd, const termios& saved) : fd_(fd), saved_(saved) {
        termios raw = saved;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        // With VMIN and VTIME at 0 a read returns at once with what is there, and poll does the
        // waiting.
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 0;
        tcsetattr(fd_, TCSANOW, &raw);
    }
    ~RawInput() { tcsetattr(fd_, TCSANOW, &saved_); }
    RawInput(const RawInput&) = delete;
    RawInput& operator=(const RawInput&) = delete;

  private:
    int fd_;
    termios saved_;
};

// Retries on EINTR and goes on after partial writes. An error or a zero-byte write gives false.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

TerminalAnswers probeTerminal(int inputFd, int outputFd, std::chrono::milliseconds timeout) {
    termios saved{};
    // Without a terminal or its mode, the answers are all defaults, and deviceAttributes is false.
    if (!isatty(inputFd) || tcgetattr(inputFd, &saved) != 0) return {};
    // The deadline covers the write and all reads together.
    const Clock::time_point deadline = Clock::now() + timeout;
    std::string received;
    {
        // The scope restores the mode before parsing, and also on the early return after a failed
        // write.
        RawInput raw(inputFd, saved);
        if (!writeAll(outputFd, terminalQueries)) return {};
        while (!answersComplete(received)) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) break;
            pollfd input{.fd = inputFd, .events = POLLIN, .revents = 0};
            const int ready = poll(&input, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR) continue;
            // A timeout, or a hang-up without data, ends the wait.
            if (ready <= 0 || !(input.revents & POLLIN)) break;
            char buffer[256];
            const ssize_t got = read(inputFd, buffer, sizeof buffer);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (got <= 0) break;
            received.append(buffer, static_cast<std::size_t>(got));
        }
    }
    // Partial input is parsed too. After a timeout, deviceAttributes may stay false.
    return parseTerminalAnswers(received);
}

}  // namespace zorbelix

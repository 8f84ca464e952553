#include "terminal/terminal_probe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace zorbelix {
namespace {

// A pseudo-terminal: the program's side (a terminal, as the probe expects) and the
// terminal's side, where a fake terminal reads the queries and may answer.
class PseudoTerminal {
  public:
    PseudoTerminal() {
        if (openpty(&terminal_, &program_, nullptr, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty");
    }
    ~PseudoTerminal() {
        close(program_);
        close(terminal_);
    }
    int program() const { return program_; }
    int terminal() const { return terminal_; }

  private:
    int terminal_ = -1;
    int program_ = -1;
};

// Reads what the program sent until the DA1 query is in it (or `wait` passes).
std::string readQueries(int fd, std::chrono::milliseconds wait) {
    std::string sent;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (sent.find("\x1b[c") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        pollfd input{.fd = fd, .events = POLLIN, .revents = 0};
        if (poll(&input, 1, 10) <= 0) continue;
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) sent.append(buffer, static_cast<std::size_t>(got));
    }
    return sent;
}

bool sameMode(const termios& a, const termios& b) {
    return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
           a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

TEST(TerminalProbeTest, AnAnsweringTerminal) {
    struct Case {
        const char* name;
        std::string answer;
        bool sixel;
        bool kitty;
    };
    const Case cases[] = {
        {"xterm as a VT340", "\x1b[?63;1;2;4;6;9;15;16;22;28;29c", true, false},
        {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c", false, true},
        {"a plain VT220", "\x1b[?62;1;2;6c", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PseudoTerminal pty;
        termios before{};
        ASSERT_EQ(tcgetattr(pty.program(), &before), 0);
        std::string sent;
        std::thread terminal([&] {
            sent = readQueries(pty.terminal(), std::chrono::seconds(5));
            // The answer in two pieces, as a slow line delivers it.
            const std::size_t half = c.answer.size() / 2;
            (void)!write(pty.terminal(), c.answer.data(), half);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            (void)!write(pty.terminal(), c.answer.data() + half, c.answer.size() - half);
        });
        const TerminalAnswers answers =
            probeTerminal(pty.program(), pty.program(), std::chrono::seconds(5));
        terminal.join();
        EXPECT_EQ(sent, terminalQueries);
        EXPECT_TRUE(answers.deviceAttributes);
        EXPECT_EQ(answers.sixel, c.sixel);
        EXPECT_EQ(answers.kittyGraphics, c.kitty);
        EXPECT_EQ(answers.other, "");
        termios after{};
        ASSERT_EQ(tcgetattr(pty.program(), &after), 0);
        EXPECT_TRUE(sameMode(before, after)) << "the terminal's mode is put back";
    }
}

TEST(TerminalProbeTest, ASilentTerminalCostsOnlyTheTimeout) {
    PseudoTerminal pty;
    termios before{};
    ASSERT_EQ(tcgetattr(pty.program(), &before), 0);
    std::string sent;
    std::thread terminal([&] { sent = readQueries(pty.terminal(), std::chrono::seconds(2)); });
    const auto start = std::chrono::steady_clock::now();
    const TerminalAnswers answers =
        probeTerminal(pty.program(), pty.program(), std::chrono::milliseconds(40));
    const auto took = std::chrono::steady_clock::now() - start;
    terminal.join();
    EXPECT_EQ(sent, terminalQueries);
    EXPECT_EQ(answers, TerminalAnswers{});
    EXPECT_GE(took, std::chrono::milliseconds(40));
    // Returning at all is the point; the margin only absorbs a busy machine.
    EXPECT_LT(took, std::chrono::milliseconds(1000));
    termios after{};
    ASSERT_EQ(tcgetattr(pty.program(), &after), 0);
    EXPECT_TRUE(sameMode(before, after));
}

TEST(TerminalProbeTest, NotATerminalIsNotAsked) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    EXPECT_EQ(probeTerminal(pipeFds[0], pipeFds[1], std::chrono::milliseconds(40)),
              TerminalAnswers{});
    char byte;
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    EXPECT_EQ(read(pipeFds[0], &byte, 1), -1) << "nothing was written";
    close(pipeFds[0]);
    close(pipeFds[1]);
}

}  // namespace
}  // namespace zorbelix

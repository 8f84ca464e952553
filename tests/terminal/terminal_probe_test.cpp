// The terminal's questions about pictures, with the real Terminal in a pty: the program
// runs in a child process whose terminal is the pty; the test is the terminal emulator at
// the other end, which reads the queries and answers late, or never, while keys are typed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/program_control.h"
#include "platform/screen.h"
#include "terminal/terminal.h"
#include "terminal/terminal_answers.h"

namespace zorbelix {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view question = "INPUT STOCK HISTORY FILE NAME: ";
// xterm as a VT340, all it answers, in the order asked (the DA1 answer is 35 bytes).
constexpr std::string_view xtermAnswers =
    "\x1b[?2;0;1000;800S\x1b[?2;0;1000;1000S\x1b[?63;1;2;4;6;9;15;16;22;28;29c";

// The program in the child: the question on the screen, then each key read is reported
// on `report` ("A", "B", "<Enter>"); after Enter the chart screen is shown, and the
// next key ends it. Ends with 128 + N when signal N closed the terminal.
int program(int report) {
    setenv("TERM", "xterm-256color", 1);
    unsetenv("TMUX");
    unsetenv("STY");
    setenv("LC_ALL", "C.UTF-8", 1);
    Screen screen;
    screen.putCharacters(question);
    try {
        Terminal terminal(screen, GraphicsSetting::Auto);
        for (;;) {
            const std::optional<Key> key = terminal.readKey(10s);
            if (!key) continue;
            std::string text;
            if (key->name == KeyName::Character)
                text = std::string(1, char(key->character));
            else if (key->name == KeyName::Enter)
                text = "<Enter>";
            else
                text = "<other>";
            (void)!write(report, text.data(), text.size());
            if (screen.mode() == DisplayMode::Graphics) return 0;
            if (key->name == KeyName::Enter) {
                screen.graphicsMode();
                screen.drawLine(0, 0, 639, 199);
            } else {
                screen.putCharacters(text);
            }
        }
    } catch (const TerminalClosed& closed) {
        return 128 + closed.signal;
    }
}

// The terminal's side of the pty, and the program's report of its keys.
class ProgramInPty {
  public:
    // `child`: the program run on the pty's other side, given the report's descriptor.
    explicit ProgramInPty(int (*child)(int report) = program) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
        winsize size{25, 80, 800, 500};
        child_ = forkpty(&terminal_, nullptr, nullptr, &size);
        if (child_ < 0) throw std::runtime_error("forkpty");
        if (child_ == 0) {
            close(pipeFds[0]);
            _exit(child(pipeFds[1]));
        }
        close(pipeFds[1]);
        report_ = pipeFds[0];
        fcntl(report_, F_SETFL, O_NONBLOCK);
    }
    ~ProgramInPty() {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        close(terminal_);
        close(report_);
    }
    ProgramInPty(const ProgramInPty&) = delete;
    // What the program reported, once it ended (empty when it did not end within 10 s).
    std::string reportAtEnd() {
        if (status() < 0) return {};
        std::string text;
        char buffer[256];
        ssize_t got = 0;
        while ((got = read(report_, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        return text;
    }
    ProgramInPty& operator=(const ProgramInPty&) = delete;

    void type(std::string_view bytes) { (void)!write(terminal_, bytes.data(), bytes.size()); }
    // Reads what the program shows until `text` is in it; false after 10 s without.
    bool waitForOutput(std::string_view text) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (output_.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd input{.fd = terminal_, .events = POLLIN, .revents = 0};
            if (poll(&input, 1, 20) <= 0) continue;
            char buffer[4096];
            const ssize_t got = read(terminal_, buffer, sizeof buffer);
            if (got <= 0) return false;
            output_.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }
    // The keys reported so far, once `count` of them have come (or 10 s passed).
    std::string keys(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (keys_.size() < count && std::chrono::steady_clock::now() < deadline) {
            char buffer[256];
            const ssize_t got = read(report_, buffer, sizeof buffer);
            if (got > 0)
                keys_.append(buffer, static_cast<std::size_t>(got));
            else
                usleep(5000);
            waitForOutputQuietly();
        }
        return keys_;
    }
    const std::string& output() const { return output_; }
    // The exit status, or -1 when the program did not end within 10 s.
    int status() {
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            waitForOutputQuietly();
            if (waitpid(child_, &status, WNOHANG) == child_) {
                child_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            usleep(10000);
        }
        return -1;
    }
    pid_t pid() const { return child_; }
    // The pty's mode as the program left it.
    termios mode() const {
        termios mode{};
        tcgetattr(terminal_, &mode);
        return mode;
    }

  private:
    // Keeps the pty drained so that the program never blocks on its output.
    void waitForOutputQuietly() {
        char buffer[4096];
        pollfd input{.fd = terminal_, .events = POLLIN, .revents = 0};
        while (poll(&input, 1, 0) > 0 && (input.revents & POLLIN)) {
            const ssize_t got = read(terminal_, buffer, sizeof buffer);
            if (got <= 0) return;
            output_.append(buffer, static_cast<std::size_t>(got));
        }
    }

    pid_t child_ = -1;
    int terminal_ = -1;
    int report_ = -1;
    std::string output_;
    std::string keys_;
};

// The write() calls this process has made so far (the terminal's and every other).
long writeCalls() {
    std::FILE* io = std::fopen("/proc/self/io", "r");
    if (io == nullptr) return -1;
    char line[128];
    long calls = -1;
    while (std::fgets(line, sizeof line, io) != nullptr)
        if (std::sscanf(line, "syscw: %ld", &calls) == 1) break;
    std::fclose(io);
    return calls;
}

// A program that shows a menu-like screen, then one that differs in every other row, and
// reports how many write() calls the second frame took.
int twoFrames(int report) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    Screen screen;
    Terminal terminal(screen, GraphicsSetting::Braille);
    const auto fill = [&screen](std::string_view text) {
        for (int row = 1; row <= 23; row += 2) {
            screen.moveCursor(row, 3 * row);
            screen.putCharacters(text);
        }
    };
    fill("F1 APPEND DATA");
    terminal.present();  // takes the screen and sets the cursor: a few writes
    fill("F2 MODIFY DATA / F9 DELETE");
    const long before = writeCalls();
    terminal.present();
    const std::string text = std::to_string(writeCalls() - before);
    (void)!write(report, text.data(), text.size());
    return 0;
}

// Each frame reaches the terminal in one write(): a terminal that gets a frame in pieces
// spends as many wake-ups (and, over a network, packets) on it.
TEST(TerminalProbeTest, AFrameIsOneWrite) {
    ProgramInPty pty(twoFrames);
    EXPECT_EQ(pty.reportAtEnd(), "1");
}

TEST(TerminalProbeTest, TheQuestionComesAtOnceAndAnswersAreNeverTyped) {
    struct Case {
        const char* name;
        std::string beforeScreen;  // typed as soon as the queries are seen
        std::string afterScreen;   // typed once the first screen is there
        std::string keys;          // what the program must read
        std::string chart;         // how the chart starts: sixel, kitty or braille
    };
    const std::string sixel = "\x1bP";
    const std::string kittyPicture = "\x1b_Gq=2";
    const std::string braille = "\xe2";  // U+28xx in UTF-8
    const std::string kitty = "\x1b_Gi=31;OK\x1b\\";
    const Case cases[] = {
        {"a terminal that never answers", "", "AB\r", "AB<Enter>", braille},
        {"answers that come late, after the first screen", "", std::string(xtermAnswers) + "AB\r",
         "AB<Enter>", sixel},
        {"a kitty answer cut from its device attributes by keys", "",
         kitty + "A" + "\x1b[?62;c" + "B\r", "AB<Enter>", kittyPicture},
        {"keys typed before the answers", "XY", std::string(xtermAnswers) + "Z\r", "XYZ<Enter>",
         sixel},
        {"keys typed between two answers", "",
         "\x1b[?2;0;1000;800S" + std::string("Q") + "\x1b[?63;4c\r", "Q<Enter>", sixel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramInPty pty;
        ASSERT_TRUE(pty.waitForOutput(terminalQueries)) << "the terminal is asked";
        pty.type(c.beforeScreen);
        // The question is drawn without waiting for any answer.
        ASSERT_TRUE(pty.waitForOutput("INPUT"));
        pty.type(c.afterScreen);
        EXPECT_EQ(pty.keys(c.keys.size()), c.keys);
        // The chart the way the answers settled (braille without them).
        ASSERT_TRUE(pty.waitForOutput(c.chart));
        if (c.chart == braille) {
            EXPECT_EQ(pty.output().find(sixel), std::string::npos);
        }
        pty.type("x");
        EXPECT_EQ(pty.status(), 0);
    }
}

TEST(TerminalProbeTest, ASignalWhileTheAnswersAreAwaitedRestoresTheTerminal) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        ProgramInPty pty;
        ASSERT_TRUE(pty.waitForOutput(terminalQueries));
        kill(pty.pid(), signal);
        EXPECT_EQ(pty.status(), 128 + signal);
        const termios after = pty.mode();
        EXPECT_TRUE(after.c_lflag & ICANON) << "line editing is back";
        EXPECT_TRUE(after.c_lflag & ECHO) << "echo is back";
    }
}

}  // namespace
}  // namespace zorbelix

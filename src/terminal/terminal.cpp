#include "terminal/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "host/write_all.h"
#include "platform/after_frame.h"
#include "platform/program_control.h"
#include "terminal/curses_keys.h"
#include "terminal/curses_presenter.h"
#include "terminal/end_signals.h"
#include "terminal/key_decoding.h"
#include "terminal/terminal_answers.h"

namespace zorbelix {

namespace {

// How long the bytes of an escape sequence may take to follow its Esc; an Esc with
// nothing after it within this time is the Esc key.
constexpr int escapeDelayMilliseconds = 25;
// An escape sequence longer than this is of no key we know.
constexpr std::size_t longestEscapeSequence = 16;
// The bytes of a terminal's answer follow each other within this time, however slow the
// line (an answer arrives as one piece, or a few); an answer longer than the second is
// given up and dropped.
constexpr int answerByteMilliseconds = 200;
constexpr std::size_t longestAnswer = 4096;
// Reads that end at once without a key, in a row, before the input counts as gone.
constexpr int emptyReadsBeforeClosed = 100;
// While the program works between two waits for a key, a frame is shown only once this
// long has passed since the last frame or the last key: a screen that would stay for less
// is not seen, and painting it would only slow the work down (a change of the history
// file goes through three screens in a few milliseconds).
constexpr std::chrono::milliseconds framePause{40};

bool localeIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Whether the terminal's input has gone away (hang-up, closed window).
bool inputClosed() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) < 0) return errno != EINTR;
    return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// The code the terminal description gives Ctrl+End, or -1.
int cursesCtrlEndCode() {
    const char* sequence = tigetstr("kEND5");
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return -1;
    const int code = key_defined(sequence);
    return code > 0 ? code : -1;
}

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
}

bool isTerminal(int fd) { return isatty(fd) == 1; }

// Pictures go straight to the terminal, after what curses wrote.
void writeToTerminal(std::string_view bytes) {
    (void)writeAll(STDOUT_FILENO, bytes);  // the terminal went away: the next read says so
}

// ncurses sends its output after every cursor movement, a write() each, until the screen
// has been put away once (endwin) and taken back by a refresh; from then on a refresh is
// one write(). Done once at the start, with the bytes of the putting away sent nowhere:
// the terminal only sees the first refresh take the screen (nothing has been sent yet).
void oneWritePerRefresh() {
    std::fflush(stdout);
    const int terminal = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (terminal >= 0 && nowhere >= 0 && dup2(nowhere, STDOUT_FILENO) == STDOUT_FILENO) {
        endwin();
        dup2(terminal, STDOUT_FILENO);
    }
    if (nowhere >= 0) close(nowhere);
    if (terminal >= 0) close(terminal);
}

WindowSize windowSize() {
    WindowSize size{LINES, COLS};
    winsize pixels{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &pixels) == 0 && pixels.ws_row == LINES &&
        pixels.ws_col == COLS) {
        size.widthPixels = pixels.ws_xpixel;
        size.heightPixels = pixels.ws_ypixel;
    }
    return size;
}

}  // namespace

struct Terminal::State {
    explicit State(const Screen& model) : screen(model) {}

    const Screen& screen;
    GraphicsSetting requested = GraphicsSetting::Auto;
    bool multiplexer = false;
    // The terminal's answers so far (the queries go out as curses takes the terminal;
    // each answer is picked out of the key input as it comes).
    std::string answerBytes;
    bool answersSettled = true;  // nothing more to take from them
    TerminateRestoresTerminal terminateRestores;
    std::optional<EndSignalHandlers> signalHandlers;
    std::unique_ptr<CursesPresenter> presenter;
    bool active = false;  // curses owns the terminal
    bool forceRedraw = true;
    int ctrlEndCode = -1;  // the terminal description's Ctrl+End, when it has one
    int emptyReads = 0;
    // The last frame shown, or the end of the last wait for a key: frames in between are
    // due framePause after it.
    std::chrono::steady_clock::time_point shownAt{};
    bool unicode = false;  // the locale is UTF-8
    Utf8Assembler utf8;

    void start() {
        // The terminal is put back on every way out before anything changes it.
        rememberTerminalSettings();
        signalHandlers.emplace();
        set_escdelay(escapeDelayMilliseconds);
        if (initscr() == nullptr) throw TerminalClosed{};
        cbreak();
        noecho();
        nonl();
        intrflush(stdscr, FALSE);
        keypad(stdscr, TRUE);
        withoutFlowControl();
        if (has_colors()) start_color();
        oneWritePerRefresh();
        unicode = localeIsUtf8();
        presenter = std::make_unique<CursesPresenter>(
            chooseGraphics(requested, multiplexer, unicode, {}), unicode, writeToTerminal);
        ctrlEndCode = cursesCtrlEndCode();
        active = true;
        forceRedraw = true;
        // Asked now, answered whenever: the first screen does not wait for the answers.
        if (graphicsNeedProbe(requested, multiplexer) && isTerminal(STDIN_FILENO) &&
            isTerminal(STDOUT_FILENO)) {
            answersSettled = false;
            writeToTerminal(terminalQueries);
        }
    }

    // One whole answer of the terminal (Esc and what follows): kept, and once the device
    // attributes have come, the way charts are shown is settled by all of them.
    void takeAnswer(std::string_view answer) {
        if (answersSettled || answerBytes.size() > longestAnswer) return;
        answerBytes += answer;
        if (!answersComplete(answerBytes)) return;
        answersSettled = true;
        const TerminalAnswers answers = parseTerminalAnswers(answerBytes);
        presenter->setGraphics(chooseGraphics(requested, multiplexer, unicode, answers),
                               answers.largestSixel, {answers.cell.width, answers.cell.height});
    }

    // Ctrl+S and Ctrl+Q reach the program as keys instead of stopping and starting the
    // output (cbreak() keeps the terminal's XON/XOFF flow control, which would freeze the
    // screen at a Ctrl+S). Curses keeps the mode for every return after endwin().
    static void withoutFlowControl() {
        struct termios mode {};
        if (tcgetattr(STDIN_FILENO, &mode) != 0) return;
        mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
        if (tcsetattr(STDIN_FILENO, TCSANOW, &mode) == 0) def_prog_mode();
    }

    // After restore(): curses takes the terminal back on the next refresh.
    void resume() {
        signalHandlers.emplace();
        active = true;
        forceRedraw = true;
        clearok(curscr, TRUE);
    }

    void stop() {
        if (!active) return;
        active = false;
        curs_set(1);
        endwin();
        signalHandlers.reset();
    }

    void present() {
        if (!active) resume();
        presenter->presentFrame({screen, windowSize(), forceRedraw});
        forceRedraw = false;
        shownAt = std::chrono::steady_clock::now();
    }

    // A frame while the program works: shown only when the last one has stood long enough.
    void presentIfDue() {
        if (std::chrono::steady_clock::now() - shownAt >= framePause) present();
    }

    void throwIfEnded() {
        if (const int signal = pendingEndSignal(); signal != 0) throw TerminalClosed{signal};
    }

    // One key, or nothing on a timeout. Curses decodes the keys its terminal description
    // knows; characters come as bytes and are put together here.
    std::optional<Key> read(std::chrono::milliseconds wait) {
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            const auto left = std::max<std::chrono::milliseconds::rep>(
                0, std::chrono::ceil<std::chrono::milliseconds>(start + wait -
                                                                std::chrono::steady_clock::now())
                       .count());
            bool answer = false;
            std::optional<Key> key = readOne(std::chrono::milliseconds(left), start, wait, &answer);
            if (!answer) return key;
            // A terminal's answer is no key: wait on for one in what is left of the time.
            present();
            if (std::chrono::steady_clock::now() - start >= wait) return std::nullopt;
        }
    }

    std::optional<Key> readOne(std::chrono::milliseconds left,
                               std::chrono::steady_clock::time_point start,
                               std::chrono::milliseconds wait, bool* answer) {
        timeout(static_cast<int>(std::min<std::chrono::milliseconds::rep>(left.count(), 60'000)));
        const int code = getch();
        throwIfEnded();
        if (code == ERR) {
            if (inputClosed()) throw TerminalClosed{};
            // A read that should have waited but came back at once, again and again:
            // the input is gone even though nothing said so.
            const bool early = std::chrono::steady_clock::now() - start < wait / 2;
            emptyReads = early ? emptyReads + 1 : 0;
            if (emptyReads >= emptyReadsBeforeClosed) throw TerminalClosed{};
            return std::nullopt;
        }
        emptyReads = 0;
        if (code > 0xFF) return decodeKeyCode(code);
        if (code == 27) return readEscapeSequence(answer);
        if (!unicode) return decodeCharacter(static_cast<char32_t>(code));  // Latin-1
        return readUtf8Character(static_cast<std::uint8_t>(code));
    }

    // The rest of a UTF-8 character follows its first byte at once.
    std::optional<Key> readUtf8Character(std::uint8_t first) {
        utf8.reset();
        std::optional<char32_t> character = utf8.feed(first);
        while (!character && utf8.midCharacter()) {
            timeout(escapeDelayMilliseconds);
            const int code = getch();
            if (code == ERR) return std::nullopt;
            if (code > 0xFF) return decodeKeyCode(code);
            character = utf8.feed(static_cast<std::uint8_t>(code));
        }
        if (!character) return std::nullopt;
        return decodeCharacter(*character);
    }

    std::optional<Key> decodeKeyCode(int code) {
        if (code == KEY_RESIZE) {
            forceRedraw = true;
            return std::nullopt;
        }
        return keyForCursesCode(code, ctrlEndCode);
    }

    // The bytes after an Esc, as far as they arrive within the escape delay; a terminal's
    // answer is read whole, whatever its length, and taken (*answer set, no key).
    std::optional<Key> readEscapeSequence(bool* answer) {
        std::string sequence;
        AnswerScan scan = AnswerScan::NotAnswer;
        while (scan == AnswerScan::Partial ||
               (escapeSequenceIncomplete(sequence) && sequence.size() < longestEscapeSequence)) {
            timeout(scan == AnswerScan::Partial ? answerByteMilliseconds : escapeDelayMilliseconds);
            const int code = getch();
            if (code == ERR) break;
            if (code > 0x7F) {
                if (code == KEY_RESIZE) forceRedraw = true;
                return Key::named(KeyName::Unknown);
            }
            sequence += static_cast<char>(code);
            scan = terminalAnswerScan(sequence);
            if (scan == AnswerScan::Whole) {
                takeAnswer("\x1b" + sequence);
                *answer = true;
                return std::nullopt;
            }
            if (scan == AnswerScan::Partial && sequence.size() > longestAnswer) break;
        }
        if (scan == AnswerScan::Partial) {  // an answer cut off: dropped, never typed
            *answer = true;
            return std::nullopt;
        }
        return decodeEscapeSequence(sequence);
    }
};

Terminal::Terminal(const Screen& screen, GraphicsSetting graphics)
    : state_(std::make_unique<State>(screen)) {
    std::setlocale(LC_ALL, "");
    state_->requested = graphics;
    state_->multiplexer =
        insideMultiplexer(environment("TMUX"), environment("STY"), environment("TERM"));
    state_->start();
}

Terminal::~Terminal() { restore(); }

void Terminal::present() { state_->present(); }

void Terminal::restore() { state_->stop(); }

void Terminal::showScreenNow() { state_->present(); }

std::optional<Key> Terminal::readKey(std::chrono::milliseconds wait) {
    state_->throwIfEnded();
    if (wait.count() == 0) {
        state_->presentIfDue();
        return state_->read(wait);
    }
    state_->present();
    doWorkAfterFrame();
    std::optional<Key> key = state_->read(wait);
    state_->shownAt = std::chrono::steady_clock::now();
    return key;
}

}  // namespace zorbelix

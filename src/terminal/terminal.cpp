#include "platform/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/program_control.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_render.h"

namespace zorbelix {

namespace {

// How long the bytes of an escape sequence may take to follow its Esc; an Esc with
// nothing after it within this time is the Esc key.
constexpr int escapeDelayMilliseconds = 25;
// An escape sequence longer than this is of no key we know.
constexpr std::size_t longestEscapeSequence = 16;
// Reads that end at once without a key, in a row, before the input counts as gone.
constexpr int emptyReadsBeforeClosed = 100;

// Set by the signal handler; read between key reads.
volatile std::sig_atomic_t pendingSignal = 0;
// The terminal settings from before curses took over, for the last-resort restore.
struct termios originalSettings;
bool haveOriginalSettings = false;

constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The first signal asks the program to end: the next key read throws TerminalClosed,
// which unwinds everything (files close) and restores the terminal. A second signal
// before that happens ends the program at once, after a last-resort restore.
extern "C" void onEndSignal(int signal) {
    if (pendingSignal == 0) {
        pendingSignal = signal;
        return;
    }
    if (haveOriginalSettings) tcsetattr(STDIN_FILENO, TCSANOW, &originalSettings);
    static const char reset[] = "\x1b[0m\x1b[?25h\x1b[?1049l\r\n";
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, reset, sizeof reset - 1);
    _exit(128 + signal);
}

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

}  // namespace

struct Terminal::State {
    explicit State(const Screen& model) : screen(model) {}

    const Screen& screen;
    std::unique_ptr<ScreenPainter> painter;
    bool active = false;  // curses owns the terminal
    bool forceRedraw = true;
    std::uint64_t shownVersion = 0;
    int ctrlEndCode = -1;  // the terminal description's Ctrl+End, when it has one
    int emptyReads = 0;
    bool unicode = false;  // the locale is UTF-8
    Utf8Assembler utf8;
    struct sigaction previousHandlers[3] = {};

    void installSignalHandlers() {
        struct sigaction action {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < 3; ++i) sigaction(handledSignals[i], &action, &previousHandlers[i]);
    }
    void removeSignalHandlers() {
        for (int i = 0; i < 3; ++i) sigaction(handledSignals[i], &previousHandlers[i], nullptr);
    }

    void start() {
        haveOriginalSettings = tcgetattr(STDIN_FILENO, &originalSettings) == 0;
        set_escdelay(escapeDelayMilliseconds);
        if (initscr() == nullptr) throw TerminalClosed{};
        cbreak();
        noecho();
        nonl();
        intrflush(stdscr, FALSE);
        keypad(stdscr, TRUE);
        if (has_colors()) start_color();
        unicode = localeIsUtf8();
        painter = std::make_unique<ScreenPainter>(unicode);
        if (const char* sequence = tigetstr("kEND5");
            sequence != nullptr && sequence != reinterpret_cast<char*>(-1)) {
            const int code = key_defined(sequence);
            if (code > 0) ctrlEndCode = code;
        }
        installSignalHandlers();
        active = true;
        forceRedraw = true;
    }

    // After restore(): curses takes the terminal back on the next refresh.
    void resume() {
        installSignalHandlers();
        active = true;
        forceRedraw = true;
        clearok(curscr, TRUE);
    }

    void stop() {
        if (!active) return;
        active = false;
        curs_set(1);
        endwin();
        removeSignalHandlers();
    }

    bool largeEnough() const { return LINES >= Screen::rows && COLS >= Screen::columns; }

    void showSizeNotice() {
        erase();
        attrset(A_NORMAL);
        const std::string lines[] = {
            "zorbelix needs a terminal of at least 80 x 25.",
            "This one is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".",
            "Please make the window larger.",
        };
        int y = LINES / 2 - 1;
        for (const std::string& line : lines) {
            const int x = COLS > static_cast<int>(line.size()) ? (COLS - line.size()) / 2 : 0;
            mvaddnstr(std::max(y, 0), x, line.c_str(), COLS);
            ++y;
        }
        curs_set(0);
    }

    void present() {
        if (!active) resume();
        if (!largeEnough()) {
            if (forceRedraw) showSizeNotice();
            forceRedraw = false;
            shownVersion = screen.version() - 1;  // paint again once large enough
            refresh();
            return;
        }
        if (forceRedraw || screen.version() != shownVersion) {
            if (forceRedraw) erase();
            painter->paint(stdscr, screen);
            shownVersion = screen.version();
            forceRedraw = false;
        }
        placeCursor();
        refresh();
    }

    void placeCursor() {
        const CursorShape& shape = screen.cursorShape();
        const bool visible = shape.visible && screen.mode() == DisplayMode::Text;
        if (visible) {
            const bool block = shape.startLine <= 1 && shape.stopLine >= 6;
            curs_set(block ? 2 : 1);
        } else {
            curs_set(0);
        }
        const int row = std::clamp(screen.cursorRow(), 1, Screen::rows);
        const int column = std::clamp(screen.cursorColumn(), 1, Screen::columns);
        move(row - 1, column - 1);
    }

    void throwIfEnded() {
        if (pendingSignal != 0) throw TerminalClosed{pendingSignal};
    }

    // One key, or nothing on a timeout. Curses decodes the keys its terminal description
    // knows; characters come as bytes and are put together here.
    std::optional<Key> read(std::chrono::milliseconds wait) {
        timeout(static_cast<int>(std::min<std::chrono::milliseconds::rep>(wait.count(), 60'000)));
        const auto start = std::chrono::steady_clock::now();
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
        if (code == 27) return readEscapeSequence();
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
        if (code >= KEY_F(1) && code <= KEY_F(10)) return Key::functionKey(code - KEY_F0);
        if (code == ctrlEndCode) return Key::named(KeyName::CtrlEnd);
        switch (code) {
            case KEY_ENTER:
                return Key::named(KeyName::Enter);
            case KEY_BACKSPACE:
                return Key::named(KeyName::Backspace);
            case KEY_LEFT:
                return Key::named(KeyName::Left);
            case KEY_RIGHT:
                return Key::named(KeyName::Right);
            case KEY_UP:
                return Key::named(KeyName::Up);
            case KEY_DOWN:
                return Key::named(KeyName::Down);
            case KEY_HOME:
            case KEY_A1:
            case KEY_FIND:
                return Key::named(KeyName::Home);
            case KEY_END:
            case KEY_C1:
            case KEY_SELECT:
                return Key::named(KeyName::End);
            case KEY_IC:
                return Key::named(KeyName::Insert);
            case KEY_DC:
                return Key::named(KeyName::Delete);
            default:
                return Key::named(KeyName::Unknown);
        }
    }

    // The bytes after an Esc, as far as they arrive within the escape delay.
    Key readEscapeSequence() {
        std::string sequence;
        while (escapeSequenceIncomplete(sequence) && sequence.size() < longestEscapeSequence) {
            timeout(escapeDelayMilliseconds);
            const int code = getch();
            if (code == ERR) break;
            if (code > 0x7F) {
                if (code == KEY_RESIZE) forceRedraw = true;
                return Key::named(KeyName::Unknown);
            }
            sequence += static_cast<char>(code);
        }
        return decodeEscapeSequence(sequence);
    }
};

Terminal::Terminal(const Screen& screen) : state_(std::make_unique<State>(screen)) {
    std::setlocale(LC_ALL, "");
    state_->start();
}

Terminal::~Terminal() { restore(); }

void Terminal::present() { state_->present(); }

void Terminal::restore() { state_->stop(); }

std::optional<Key> Terminal::readKey(std::chrono::milliseconds wait) {
    state_->throwIfEnded();
    state_->present();
    return state_->read(wait);
}

}  // namespace zorbelix

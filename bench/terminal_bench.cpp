// The terminal's costs: painting a whole screen model through curses (what the terminal
// sends is written to /dev/null), and an idle menu, which must stay under 1% of a core.
#include <benchmark/benchmark.h>
#include <curses.h>
#include <time.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <thread>

#include "null_terminal.h"
#include "platform/cp437.h"
#include "support/temp_directory.h"
#include "support/test_program.h"
#include "terminal/screen_painter.h"
#include "ui/menu_loop.h"

namespace {

using namespace zorbelix;
using namespace std::chrono_literals;

using bench::NullTerminal;

// A text screen full of box lines and letters in the program's colours; `variant`
// changes every cell, so that each update repaints the whole terminal.
void fillText(Screen& screen, int variant) {
    screen.textMode();
    screen.setColors(variant % 2 ? 14 : 15, 1);
    screen.clearScreen();
    const std::string line =
        toCp437(variant % 2 ? "│ F1 │ APPEND DATA ──┼─ " : "║ F2 ║ MODIFY DATA ══╬═ ");
    for (int row = 1; row <= Screen::rows; ++row) {
        screen.moveCursor(row, 1);
        std::string text;
        while (text.size() < 80) text += line;
        screen.putCharacters(text.substr(0, row == Screen::rows ? 79 : 80));
    }
}

void BM_PresentTextScreen(benchmark::State& state) {
    NullTerminal terminal;
    Screen screen;
    int variant = 0;
    for (auto _ : state) {
        fillText(screen, ++variant);
        terminal.present(screen);
    }
}
BENCHMARK(BM_PresentTextScreen)->Unit(benchmark::kMicrosecond);

// A chart-like graphics screen: a frame, a zigzag line over the whole width and labels.
void BM_PresentGraphicsScreen(benchmark::State& state) {
    NullTerminal terminal;
    Screen screen;
    int variant = 0;
    for (auto _ : state) {
        screen.graphicsMode();
        ++variant;
        screen.drawLine(0, 0, 639, 0);
        screen.drawLine(0, 199, 639, 199);
        for (int x = 0; x < 639; x += 8) {
            screen.drawLine(x, 20 + (x * 7 + variant) % 160, x + 8,
                            20 + ((x + 8) * 7 + variant) % 160);
        }
        screen.moveCursor(1, 30);
        screen.putCharacters("CLOSING PRICE TREND");
        terminal.present(screen);
    }
}
BENCHMARK(BM_PresentGraphicsScreen)->Unit(benchmark::kMicrosecond);

struct StopMenu {};

// Keys from a terminal nobody types on: every read presents the screen when it changed
// (as the terminal does) and then sleeps for the whole wait.
class IdleTerminalKeys : public KeySource {
  public:
    IdleTerminalKeys(const Screen& screen, NullTerminal& terminal,
                     std::chrono::steady_clock::duration runFor)
        : screen_(screen), terminal_(terminal), end_(std::chrono::steady_clock::now() + runFor) {}

    std::optional<Key> readKey(std::chrono::milliseconds wait) override {
        if (std::chrono::steady_clock::now() >= end_) throw StopMenu{};
        if (screen_.version() != shown_) {
            terminal_.present(screen_);
            shown_ = screen_.version();
            ++presents;
        }
        std::this_thread::sleep_for(wait);
        return std::nullopt;
    }
    int presents = 0;

  private:
    const Screen& screen_;
    NullTerminal& terminal_;
    std::chrono::steady_clock::time_point end_;
    std::uint64_t shown_ = ~std::uint64_t{0};
};

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The main menu's loop, idle for two seconds with the real clock: CPU time against
// wall time, in percent of one core.
void BM_IdleMenuCpu(benchmark::State& state) {
    NullTerminal terminal;
    testing::TempDirectory dir;
    Screen screen;
    IdleTerminalKeys keys(screen, terminal, 2s);
    Keyboard keyboard(keys);
    Disk disk(dir.path());
    Printer printer(dir.path() / "LPT1.TXT");
    SystemClock clock;
    testing::RecordingProgramRunner runner;
    Machine machine{screen, keyboard, disk, printer, clock, runner, nullptr};
    struct FilledMenu final : MenuScreen {
        FilledMenu(Screen& s, Keyboard& k) : screen(s), keyboard(k) {}
        void draw() override {
            fillText(screen, 1);
            keyboard.setLiveKeys(FunctionKeys::all());
        }
        void run(int) override {}
        Screen& screen;
        Keyboard& keyboard;
    } drawMenu(screen, keyboard);
    for (auto _ : state) {
        const double cpuBefore = processCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        try {
            runMenuLoop(machine, drawMenu, OtherKeys::Ignored);
        } catch (const StopMenu&) {
        }
        const double cpu = processCpuSeconds() - cpuBefore;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["screen_updates"] = keys.presents;
    }
}
BENCHMARK(BM_IdleMenuCpu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

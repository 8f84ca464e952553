// A chart shown as pixels: the picture of the graphics screen, scaled and encoded for an
// 80 x 25 window of 10 x 20 pixel cells (800 x 500 pixels) and a 200 x 60 one (2000 x
// 1200); the same through the presenter, from the finished chart to the last byte written
// to a pty whose other side a reader drains as a terminal would (targets: under 3 ms at
// 80 x 25, under 6 ms at 200 x 60; a kitty payload under 50 KB); an idle frame of a chart
// already shown. The scaled braille of a large window is measured alongside.

#include <benchmark/benchmark.h>
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "null_terminal.h"
#include "platform/screen.h"
#include "terminal/braille_scaling.h"
#include "terminal/curses_presenter.h"
#include "terminal/image_encoding.h"
#include "terminal/picture_layout.h"
#include "terminal/screen_picture.h"

namespace {

using namespace zorbelix;

// A busy chart: a price line over 300 periods, its average, a grid and labels.
Screen chartScreen() {
    Screen screen;
    screen.graphicsMode();
    std::minstd_rand random(11);
    int price = 100;
    for (int x = 40; x < 640; x += 2) {
        const int next = std::clamp(price + static_cast<int>(random() % 9) - 4, 20, 180);
        screen.drawLine(x, price, x + 2, next);
        screen.drawLine(x, 190, x, 190 - static_cast<int>(random() % 30));  // volume
        price = next;
    }
    for (int y = 20; y < 190; y += 20) screen.drawLine(40, y, 639, y);
    for (int row = 3; row < 24; row += 3) {
        screen.moveCursor(row, 1);
        screen.putCharacters("123.45");
    }
    screen.moveCursor(1, 30);
    screen.putCharacters("CLOSING PRICE AND AVERAGE");
    return screen;
}

void showChart(benchmark::State& state, ImageProtocol protocol) {
    const Screen screen = chartScreen();
    const int columns = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    const PictureLayout layout = pictureLayout(columns, rows, {10, 20}, protocol);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string escapes = encodeChartImage(screenPicture(screen), layout);
        bytes = escapes.size();
        benchmark::DoNotOptimize(escapes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ChartAsSixel(benchmark::State& state) { showChart(state, ImageProtocol::Sixel); }
BENCHMARK(BM_ChartAsSixel)->Args({80, 24})->Args({200, 59})->Unit(benchmark::kMillisecond);

void BM_ChartAsKitty(benchmark::State& state) { showChart(state, ImageProtocol::Kitty); }
BENCHMARK(BM_ChartAsKitty)->Args({80, 25})->Args({200, 60})->Unit(benchmark::kMillisecond);

// The steps apart: the picture, its scaling, each encoding.
void BM_ScreenPicture(benchmark::State& state) {
    const Screen screen = chartScreen();
    for (auto _ : state) benchmark::DoNotOptimize(screenPicture(screen).pixels.data());
}
BENCHMARK(BM_ScreenPicture)->Unit(benchmark::kMillisecond);

void BM_ScaledPicture(benchmark::State& state) {  // the whole picture, as the tests build it
    const GreyPicture points = screenPicture(chartScreen());
    const PictureLayout layout = pictureLayout(80, 25, {10, 20}, ImageProtocol::Kitty);
    for (auto _ : state) benchmark::DoNotOptimize(scaledPicture(points, layout).pixels.data());
}
BENCHMARK(BM_ScaledPicture)->Unit(benchmark::kMillisecond);

void BM_ScaledBraille(benchmark::State& state) {
    const Screen screen = chartScreen();
    for (auto _ : state) benchmark::DoNotOptimize(scaledBraille(screen, 200, 60).size());
}
BENCHMARK(BM_ScaledBraille)->Unit(benchmark::kMillisecond);

// The terminal's side of a pty: a thread reads everything the program writes, as a
// terminal emulator would.
class DrainedPty {
  public:
    DrainedPty() {
        if (openpty(&terminal_, &program_, nullptr, nullptr, nullptr) != 0) std::abort();
        reader_ = std::thread([this] {
            char buffer[65536];
            while (!stop_) {
                pollfd input{terminal_, POLLIN, 0};
                if (poll(&input, 1, 20) > 0 && read(terminal_, buffer, sizeof buffer) <= 0) break;
            }
        });
    }
    ~DrainedPty() {
        stop_ = true;
        reader_.join();
        close(program_);
        close(terminal_);
    }
    DrainedPty(const DrainedPty&) = delete;
    DrainedPty& operator=(const DrainedPty&) = delete;

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(program_, bytes.data(), bytes.size());
            if (written <= 0) std::abort();
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

  private:
    int terminal_ = -1;
    int program_ = -1;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

// A curses screen of the window's size writing to /dev/null (the cells), and a presenter
// whose pictures go to a pty.
class PtyPresenter {
  public:
    PtyPresenter(GraphicsWay way, WindowSize window, PictureLimit largestSixel = {})
        : curses_(window.rows, window.columns), window_(window) {
        presenter_ = std::make_unique<CursesPresenter>(
            way, true, [this](std::string_view bytes) { pty_.write(bytes); }, largestSixel);
    }
    ~PtyPresenter() { presenter_.reset(); }
    PtyPresenter(const PtyPresenter&) = delete;
    PtyPresenter& operator=(const PtyPresenter&) = delete;

    void present(const Screen& screen, bool redrawAll) {
        presenter_->presentFrame({screen, window_, redrawAll});
    }

  private:
    bench::NullCursesScreen curses_;
    DrainedPty pty_;
    WindowSize window_;
    std::unique_ptr<CursesPresenter> presenter_;
};

// The key has drawn a chart: the frame after it, everything the presenter does, to the
// last byte written into the pty.
void presentChart(benchmark::State& state, GraphicsWay way) {
    const int columns = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    PtyPresenter presenter(way, {rows, columns, columns * 10, rows * 20});
    const Screen screen = chartScreen();
    // Drawn afresh each time, as after a new chart (the model's version moved on).
    for (auto _ : state) presenter.present(screen, true);
}

void BM_PresentChartAsSixel(benchmark::State& state) { presentChart(state, GraphicsWay::Sixel); }
BENCHMARK(BM_PresentChartAsSixel)
    ->Args({80, 25})
    ->Args({200, 60})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PresentChartAsKitty(benchmark::State& state) { presentChart(state, GraphicsWay::Kitty); }
BENCHMARK(BM_PresentChartAsKitty)
    ->Args({80, 25})
    ->Args({200, 60})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A chart on the screen and no key: what each poll of the key loop costs.
void BM_IdleChartFrame(benchmark::State& state) {
    PtyPresenter presenter(GraphicsWay::Sixel, {25, 80, 800, 500});
    const Screen screen = chartScreen();
    presenter.present(screen, true);
    for (auto _ : state) presenter.present(screen, false);
}
BENCHMARK(BM_IdleChartFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// A chart shown as pixels: the picture of the graphics screen, scaled to the 80 x 25
// area and encoded, within 15 ms of the key for an 80 x 25 area of 10 x 20 pixel cells
// (800 x 500 pixels); the same through the presenter, from the frame to the bytes written
// to the terminal (here /dev/null); an idle frame of a chart already shown. The scaled
// braille of a large window is measured alongside.

#include <benchmark/benchmark.h>
#include <curses.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>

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
    const PictureLayout layout = pictureLayout(80, 25, {10, 20}, protocol);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const GreyPicture picture = scaledPicture(screenPicture(screen), layout);
        const std::string escapes = encodeChartImage(picture, layout);
        bytes = escapes.size();
        benchmark::DoNotOptimize(escapes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ChartAsSixel(benchmark::State& state) { showChart(state, ImageProtocol::Sixel); }
BENCHMARK(BM_ChartAsSixel)->Unit(benchmark::kMillisecond);

void BM_ChartAsKitty(benchmark::State& state) { showChart(state, ImageProtocol::Kitty); }
BENCHMARK(BM_ChartAsKitty)->Unit(benchmark::kMillisecond);

// The steps apart: the picture, its scaling, each encoding.
void BM_ScreenPicture(benchmark::State& state) {
    const Screen screen = chartScreen();
    for (auto _ : state) benchmark::DoNotOptimize(screenPicture(screen).pixels.data());
}
BENCHMARK(BM_ScreenPicture)->Unit(benchmark::kMillisecond);

void BM_ScaledPicture(benchmark::State& state) {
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

// A curses screen of 80 x 25 writing to /dev/null, and a presenter whose pictures go there
// too.
class NullPresenter {
  public:
    explicit NullPresenter(GraphicsWay way) {
        fd_ = open("/dev/null", O_WRONLY | O_CLOEXEC);
        presenter_.emplace(way, true, [this](std::string_view bytes) {
            benchmark::DoNotOptimize(write(fd_, bytes.data(), bytes.size()));
        });
    }
    ~NullPresenter() {
        presenter_.reset();
        close(fd_);
    }
    NullPresenter(const NullPresenter&) = delete;
    NullPresenter& operator=(const NullPresenter&) = delete;

    void present(const Screen& screen, bool redrawAll) {
        presenter_->presentFrame({screen, {Screen::rows, Screen::columns, 800, 500}, redrawAll});
    }

  private:
    bench::NullCursesScreen curses_;
    int fd_;
    std::optional<CursesPresenter> presenter_;
};

// The key has drawn a chart: the frame after it, everything the presenter does.
void presentChart(benchmark::State& state, GraphicsWay way) {
    NullPresenter presenter(way);
    const Screen screen = chartScreen();
    // Drawn afresh each time, as after a new chart (the model's version moved on).
    for (auto _ : state) presenter.present(screen, true);
}

void BM_PresentChartAsSixel(benchmark::State& state) { presentChart(state, GraphicsWay::Sixel); }
BENCHMARK(BM_PresentChartAsSixel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PresentChartAsKitty(benchmark::State& state) { presentChart(state, GraphicsWay::Kitty); }
BENCHMARK(BM_PresentChartAsKitty)->Unit(benchmark::kMillisecond)->UseRealTime();

// A chart on the screen and no key: what each poll of the key loop costs.
void BM_IdleChartFrame(benchmark::State& state) {
    NullPresenter presenter(GraphicsWay::Sixel);
    const Screen screen = chartScreen();
    presenter.present(screen, true);
    for (auto _ : state) presenter.present(screen, false);
}
BENCHMARK(BM_IdleChartFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

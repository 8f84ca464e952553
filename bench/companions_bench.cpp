// The record browser on a history of 1,000,000 lines (62 MB): opening it (reading the file
// and indexing its line starts) and one page down (the view moved, the page drawn into the
// screen model and shown through curses). Targets: open under 50 ms, a page under 1 ms.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "companions/line_index.h"
#include "companions/record_browser.h"
#include "null_terminal.h"
#include "support/temp_directory.h"

namespace {

using namespace zorbelix;

constexpr int millionLines = 1000000;

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Lines of rising dates (28-day months, the years going round), 63 characters and CR LF.
const std::string& millionLineHistory() {
    static const std::string bytes = [] {
        std::string all;
        all.reserve(static_cast<std::size_t>(millionLines) * 65);
        for (int i = 0; i < millionLines; ++i) {
            std::string line = twoDigits(i / 28 % 12 + 1) + "/" + twoDigits(i % 28 + 1) + "/" +
                               twoDigits(i / 336 % 100) + " " + std::to_string(i % 100000);
            line.resize(19, ' ');
            line += "12.5      11.75     12.25     .5";
            line.resize(63, ' ');
            all += line + "\r\n";
        }
        return all;
    }();
    return bytes;
}

void BM_OpenMillionLineHistory(benchmark::State& state) {
    testing::TempDirectory dir;
    dir.write("BIG.STK", millionLineHistory());
    const auto path = dir.path() / "BIG.STK";
    for (auto _ : state) {
        const Expected<LineIndex, FileRefusal> index =
            LineIndex::ofFile(path, "BIG.STK", realFileOperations());
        benchmark::DoNotOptimize(index->lineCount());
    }
}
BENCHMARK(BM_OpenMillionLineHistory)->Unit(benchmark::kMillisecond);

void BM_PageDownInMillionLines(benchmark::State& state) {
    const LineIndex index(millionLineHistory());
    Screen screen;
    bench::NullTerminal terminal;
    BrowserView view;
    view.top = millionLines / 2;
    const Key pageDown = Key::named(KeyName::PageDown);
    const Key pageUp = Key::named(KeyName::PageUp);
    bool down = true;
    for (auto _ : state) {
        applyBrowserKey(view, down ? pageDown : pageUp, index);
        down = !down;
        drawBrowser(screen, view, index, "BIG");
        terminal.present(screen);
    }
}
BENCHMARK(BM_PageDownInMillionLines)->Unit(benchmark::kMicrosecond);

}  // namespace

// The charts' costs: a 1300-period series chart with a 650-period moving average drawn
// into the screen model, the composite chart of 1300 periods, and a finished chart shown
// through the terminal's presenter (what the terminal receives goes to /dev/null).
#include <benchmark/benchmark.h>
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <optional>
#include <random>

#include "analysis/composite_analysis.h"
#include "analysis/series_analysis.h"
#include "null_terminal.h"
#include "platform/screen.h"

namespace {

using namespace zorbelix;

// A full table: 1301 trading periods of a random walk from 50, with highs, lows and
// volumes around it and dates through the years.
StockTable randomWalk() {
    std::mt19937 random(1984);
    std::normal_distribution<float> step(0.0f, 0.8f);
    std::uniform_real_distribution<float> spread(0.1f, 2.0f);
    std::uniform_real_distribution<float> volume(100.0f, 20000.0f);
    StockTable table;
    float last = 50.0f;
    for (int slot = 0; slot <= lastSlot; ++slot) {
        const float change = step(random);
        last = std::max(1.0f, last + change);
        const StockRecord record{static_cast<std::int16_t>(1 + slot % 12),
                                 static_cast<std::int16_t>(1 + slot % 28),
                                 static_cast<std::int16_t>(80 + slot / 260),
                                 volume(random),
                                 last + spread(random),
                                 last - spread(random),
                                 last,
                                 change};
        table.store(slot, record);
    }
    table.recordCount = slotCount;
    return table;
}

// The history of one chart key: the table and the settings it is drawn with.
struct Walk {
    explicit Walk(int periods, int length)
        : table(randomWalk()),
          settings{static_cast<std::int16_t>(periods), static_cast<std::int16_t>(length)} {}

    StockTable table;
    AnalysisSettings settings;
    Screen screen;
};

void drawSeries(Walk& walk) {
    SeriesValues values;
    fillSeriesValues(walk.table, SeriesKind::Last, values);
    drawSeriesWindow(
        walk.screen,
        seriesChartInput(walk.table, "B:WALK", walk.settings, SeriesKind::Last, values),
        walk.settings.movingAverageLength);
}

void drawComposite(Walk& walk) {
    drawCompositeAnalysis(walk.screen, compositeChartInput(walk.table, "B:WALK", walk.settings),
                          walk.settings.movingAverageLength);
}

void BM_SeriesChart1300WithAverage650(benchmark::State& state) {
    Walk walk(1300, 650);
    for (auto _ : state) {
        drawSeries(walk);
        benchmark::DoNotOptimize(walk.screen.version());
    }
}
BENCHMARK(BM_SeriesChart1300WithAverage650)->Unit(benchmark::kMicrosecond);

void BM_CompositeChart1300(benchmark::State& state) {
    Walk walk(1300, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        drawComposite(walk);
        benchmark::DoNotOptimize(walk.screen.version());
    }
}
BENCHMARK(BM_CompositeChart1300)->Arg(1)->Arg(650)->Unit(benchmark::kMicrosecond);

using bench::NullTerminal;

// Showing a finished chart: the two charts alternate, so that every update repaints the
// terminal rather than finding nothing changed.
void BM_PresentChart(benchmark::State& state) {
    Walk series(1300, 650);
    Walk composite(1300, 650);
    drawSeries(series);
    drawComposite(composite);
    NullTerminal terminal;
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        terminal.present(odd ? series.screen : composite.screen);
    }
}
BENCHMARK(BM_PresentChart)->Unit(benchmark::kMicrosecond);

// Drawing and showing one chart, as a chart key does before it waits.
void BM_DrawAndPresentSeriesChart(benchmark::State& state) {
    Walk walk(1300, 650);
    NullTerminal terminal;
    for (auto _ : state) {
        drawSeries(walk);
        terminal.present(walk.screen);
        state.PauseTiming();
        walk.screen.textMode();  // so that the next chart repaints the whole terminal
        terminal.present(walk.screen);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawAndPresentSeriesChart)->Unit(benchmark::kMicrosecond);

}  // namespace

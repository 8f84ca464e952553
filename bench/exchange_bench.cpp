// CSV in and out of a history of 1301 lines (the table's capacity): reading a 1301-row
// CSV and merging it into an empty history (the import without its file writes), and
// writing 1301 history lines as CSV. Targets: each under 5 ms of CPU.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "exchange/history_export.h"
#include "exchange/history_merge.h"
#include "exchange/price_csv.h"

namespace {

using namespace zorbelix;

constexpr int rows = 1301;

// 1301 trading days with distinct dates (28-day months from 1990), as a data site writes them.
std::string pricesCsv() {
    std::string csv = "Date,Open,High,Low,Close,Adj Close,Volume\n";
    char row[160];
    for (int i = 0; i < rows; ++i) {
        const double close = 20 + (i % 97) * 0.37;
        std::snprintf(row, sizeof row, "%04d-%02d-%02d,%.6f,%.6f,%.6f,%.6f,%.6f,%d\n",
                      1990 + i / 336, i / 28 % 12 + 1, i % 28 + 1, close - 0.1, close + 0.5,
                      close - 0.5, close, close * 0.98, 1000000 + i * 137);
        csv += row;
    }
    return csv;
}

void BM_Import1301Rows(benchmark::State& state) {
    const std::string csv = pricesCsv();
    for (auto _ : state) {
        PriceCsv read = readPriceCsv(csv, BadRows::Refuse);
        benchmark::DoNotOptimize(mergeHistory("", std::move(read.lines), BadRows::Refuse));
    }
}
BENCHMARK(BM_Import1301Rows)->Unit(benchmark::kMillisecond);

void BM_Export1301Lines(benchmark::State& state) {
    const std::string history =
        mergeHistory("", readPriceCsv(pricesCsv(), BadRows::Refuse).lines, BadRows::Refuse).content;
    for (auto _ : state) benchmark::DoNotOptimize(exportHistoryCsv(history));
}
BENCHMARK(BM_Export1301Lines)->Unit(benchmark::kMillisecond);

}  // namespace

// CSV in and out of a history, inside one process: reading rows of a CSV as a data site
// writes them (Date, Open, High, Low, Close, Adj Close, Volume), merging them into an empty
// history, and writing history lines as CSV; from 1301 rows (the table's capacity) to 36,000
// (a century of days, the most the year range holds). Targets: import CPU under 1 us a row
// (bench/import_vs_cat.py measures the whole process), 1301 rows under 5 ms each way.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "exchange/history_export.h"
#include "exchange/history_merge.h"
#include "exchange/price_csv.h"

namespace {

using namespace zorbelix;

// `rows` trading days with distinct dates, one a day from 1 January 1969.
std::string pricesCsv(int rows) {
    std::string csv = "Date,Open,High,Low,Close,Adj Close,Volume\n";
    char row[160];
    int year = 1969, month = 1, day = 1;
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int i = 0; i < rows; ++i) {
        const double close = 20 + (i % 97) * 0.37;
        std::snprintf(row, sizeof row, "%04d-%02d-%02d,%.6f,%.6f,%.6f,%.6f,%.6f,%d\n", year, month,
                      day, close - 0.1, close + 0.5, close - 0.5, close, close * 0.98,
                      1000000 + i * 137);
        csv += row;
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        if (++day > monthDays[month - 1] + (month == 2 && leap)) {
            day = 1;
            if (++month > 12) month = 1, ++year;
        }
    }
    return csv;
}

void BM_ReadPriceCsv(benchmark::State& state) {
    const std::string csv = pricesCsv(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(readPriceCsv(csv, BadRows::Refuse));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadPriceCsv)->Arg(1301)->Arg(36000)->Unit(benchmark::kMillisecond);

void BM_MergeIntoEmptyHistory(benchmark::State& state) {
    const std::vector<ImportedLine> lines =
        readPriceCsv(pricesCsv(static_cast<int>(state.range(0))), BadRows::Refuse).lines;
    for (auto _ : state) benchmark::DoNotOptimize(mergeHistory("", lines, BadRows::Refuse));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MergeIntoEmptyHistory)->Arg(1301)->Arg(36000)->Unit(benchmark::kMillisecond);

void BM_Import(benchmark::State& state) {
    const std::string csv = pricesCsv(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PriceCsv read = readPriceCsv(csv, BadRows::Refuse);
        benchmark::DoNotOptimize(mergeHistory("", std::move(read.lines), BadRows::Refuse));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Import)->Arg(1301)->Arg(36000)->Unit(benchmark::kMillisecond);

void BM_Export1301Lines(benchmark::State& state) {
    const std::string history =
        mergeHistory("", readPriceCsv(pricesCsv(1301), BadRows::Refuse).lines, BadRows::Refuse)
            .content;
    for (auto _ : state) benchmark::DoNotOptimize(exportHistoryCsv(history));
}
BENCHMARK(BM_Export1301Lines)->Unit(benchmark::kMillisecond);

}  // namespace

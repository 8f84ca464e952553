// Number text on the hot paths: loading a history file reads six numbers per line, the
// listing and the charts write singles and masks.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/number_text.h"

namespace {

using namespace zorbelix;

void BM_SingleText(benchmark::State& state) {
    const float values[] = {12.5f, 1234567.0f, 6.6666667f, 0.001f, -2.5f, 1e20f, 1.0f / 3.0f};
    for (auto _ : state) {
        for (const float value : values) benchmark::DoNotOptimize(singleText(value));
    }
    state.SetItemsProcessed(state.iterations() * std::size(values));
}
BENCHMARK(BM_SingleText);

void BM_ReadNumber(benchmark::State& state) {
    // The six fields of a history-file line.
    const std::string fields[] = {"05/12/99", "  1234  ", "  36.25 ",
                                  "  35.5  ", "  36.125", "  +.625 "};
    for (auto _ : state) {
        for (const std::string& field : fields) benchmark::DoNotOptimize(readNumber(field));
    }
    state.SetItemsProcessed(state.iterations() * std::size(fields));
}
BENCHMARK(BM_ReadNumber);

void BM_MaskText(benchmark::State& state) {
    const double values[] = {12.5, 123000.0, -5.0, 0.285f, 99999.995};
    for (auto _ : state) {
        for (const double value : values) benchmark::DoNotOptimize(maskText("#####.##", value));
    }
    state.SetItemsProcessed(state.iterations() * std::size(values));
}
BENCHMARK(BM_MaskText);

}  // namespace

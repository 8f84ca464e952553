// History files of 1301 records (the table's capacity): the load, the date sort of a file
// already in date order and of one in reverse date order (651 passes, then the one atomic
// replacement), beside the fastest possible handling of the same bytes: reading them and
// writing them once. Targets: load under 2 ms, sorted under 5 ms, reversed under 100 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "storage/atomic_replace.h"
#include "storage/date_sort.h"
#include "storage/history_change.h"
#include "storage/stock_file.h"
#include "support/test_history.h"

namespace {

using namespace zorbelix;
using zorbelix::testing::TestHistory;

constexpr int records = 1301;

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// 1301 lines of distinct dates (28-day months), rising or falling, 63 characters each.
std::string historyBytes(bool rising) {
    std::string bytes;
    for (int i = 0; i < records; ++i) {
        const int n = rising ? i : records - 1 - i;
        std::string line = twoDigits(n / 28 % 12 + 1) + "/" + twoDigits(n % 28 + 1) + "/" +
                           twoDigits(10 + n / 336) + " " + std::to_string(100 + n);
        line.resize(19, ' ');
        line += "12.5      11.75     12.25     .5";
        line.resize(63, ' ');
        bytes += line + "\r\n";
    }
    return bytes;
}

struct Bench {
    Bench() { t.useFile("XYZ"); }
    TestHistory t;
};

void BM_Load1301Records(benchmark::State& state) {
    Bench bench;
    bench.t.dir.write("XYZ.STK", historyBytes(true));
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadStockFile(bench.t.disk, bench.t.name(), bench.t.table));
    }
}
BENCHMARK(BM_Load1301Records)->Unit(benchmark::kMillisecond);

void BM_SortFileInDateOrder(benchmark::State& state) {
    Bench bench;
    bench.t.dir.write("XYZ.STK", historyBytes(true));
    for (auto _ : state) benchmark::DoNotOptimize(sortStockFile(bench.t.disk, bench.t.name(), {}));
}
BENCHMARK(BM_SortFileInDateOrder)->Unit(benchmark::kMillisecond);

void BM_SortFileInReverseDateOrder(benchmark::State& state) {
    Bench bench;
    const std::string falling = historyBytes(false);
    for (auto _ : state) {
        state.PauseTiming();
        bench.t.dir.write("XYZ.STK", falling);
        state.ResumeTiming();
        benchmark::DoNotOptimize(sortStockFile(bench.t.disk, bench.t.name(), {}));
    }
}
BENCHMARK(BM_SortFileInReverseDateOrder)->Unit(benchmark::kMillisecond);

// The floor: the same bytes read once and written once to a new file (not over the last
// one: ext4 starts writing a file truncated and written again back to the disk at its close,
// and the next truncation would wait for it).
void BM_ReadAndWriteOnce(benchmark::State& state) {
    Bench bench;
    bench.t.dir.write("XYZ.STK", historyBytes(false));
    const auto copy = bench.t.dir.path() / "COPY.STK";
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(copy.c_str());
        state.ResumeTiming();
        const Expected<std::string, FileRefusal> bytes =
            readHistoryFile(bench.t.disk, *bench.t.file.name);
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        benchmark::DoNotOptimize(::write(fd, bytes->data(), bytes->size()));
        ::close(fd);
    }
}
BENCHMARK(BM_ReadAndWriteOnce)->Unit(benchmark::kMillisecond);

// The floor for a write that survives a crash: read once, replace atomically once.
void BM_ReadAndReplaceAtomicallyOnce(benchmark::State& state) {
    Bench bench;
    bench.t.dir.write("XYZ.STK", historyBytes(false));
    const auto copy = bench.t.dir.path() / "COPY.STK";
    for (auto _ : state)
        replaceFileAtomically(copy, *readHistoryFile(bench.t.disk, *bench.t.file.name));
}
BENCHMARK(BM_ReadAndReplaceAtomicallyOnce)->Unit(benchmark::kMillisecond);

}  // namespace

// What a change of a history file costs inside the process, in memory: the date sort's CPU
// for a reversed file of 1301 and 10,000 lines (targets: under 1 ms / 10 ms), and one modify
// on memory-backed storage (/dev/shm), from the record number to the reloaded table, without
// the terminal (target: under 0.4 ms). A change against the disk's floor, the terminal
// included, is measured by bench/change_in_pty.py on the real binary.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "app/main_menu.h"
#include "storage/date_sort.h"
#include "support/test_program.h"

namespace {

using namespace zorbelix;
using zorbelix::testing::TestProgram;

// One history line of date number `n` (28-day months from 01/01/10), 63 characters.
std::string historyLine(int n, int volume) {
    char line[80];
    std::snprintf(line, sizeof line, "%02d/%02d/%02d %-8d  %-8s  %-8s  %-8s  %-8s      ",
                  n / 28 % 12 + 1, n % 28 + 1, 10 + n / 336 % 59, volume, "12.5", "11.75", "12.25",
                  ".5");
    return std::string(line) + "\r\n";
}

// `count` lines in date order.
std::string historyBytes(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += historyLine(i + 1, 100 + i);
    return bytes;
}

// A program with XYZ in use on the temporary directory.
struct Bench {
    explicit Bench(std::string fileBytes) : bytes(std::move(fileBytes)) {
        t.program.file.name = zorbelix::testing::historyNamed("XYZ");
        t.program.choice.firstSelection = false;
    }
    void reset(const std::string& keys) {
        t.dir.write("XYZ.STK", bytes);
        int lines = 0;
        for (char c : bytes) lines += c == '\n';
        t.program.table.recordCount = static_cast<std::int16_t>(std::min(lines, 1301));
        t.program.table.linesNotHeld = lines - t.program.table.recordCount;
        t.keys.type(keys);
    }
    TestProgram t;
    std::string bytes;
};

// The sort alone, in memory (CPU).
std::string reversed(int count) {
    std::string bytes;
    for (int i = count; i > 0; --i) bytes += historyLine(i, i);
    return bytes;
}
void BM_SortReversed(benchmark::State& state) {
    const std::string bytes = reversed(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(sortByDate(bytes));
}
BENCHMARK(BM_SortReversed)->Arg(1301)->Arg(10000)->Unit(benchmark::kMillisecond);
// One date corrected to before all others: the last line goes to the front.
void BM_SortOneLineToTheFront(benchmark::State& state) {
    const std::string bytes = historyBytes(static_cast<int>(state.range(0))) + historyLine(0, 99);
    for (auto _ : state) benchmark::DoNotOptimize(sortByDate(bytes));
}
BENCHMARK(BM_SortOneLineToTheFront)->Arg(1301)->Arg(10000)->Unit(benchmark::kMillisecond);

// One modify in memory-backed storage: what the program itself spends (CPU time).
void BM_ModifyInDevShm(benchmark::State& state) {
    const char* saved = std::getenv("TMPDIR");
    const std::string before = saved ? saved : "";
    ::setenv("TMPDIR", "/dev/shm", 1);
    Bench bench(historyBytes(1300));
    if (saved)
        ::setenv("TMPDIR", before.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    for (auto _ : state) {
        state.PauseTiming();
        bench.reset("650\r\r999\r\r\r\r\r\r");
        state.ResumeTiming();
        modifyData(bench.t.program);
    }
}
BENCHMARK(BM_ModifyInDevShm)->Unit(benchmark::kMicrosecond);

}  // namespace

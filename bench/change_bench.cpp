// Every change of a history file beside the floor of this disk, measured in the same run:
// writing the file's 82 KB to a temporary, fsync, rename over the file, fsync of the
// directory (BM_Floor). Each change reports `x_floor`, its wall time over the floor's.
// Targets: a line that keeps its place at most 1.2x the floor, one that moves from the end
// to the front at most 1.3x; the sort's CPU for a reversed 1301-line file under 1 ms and a
// 10,000-line one under 10 ms; correcting one date in a 10,000-line history, from the key
// to the menu, under 30 ms; the CPU of one modify in memory-backed /dev/shm under 0.4 ms.
//
// The files go to the temporary directory (TMPDIR, else /tmp): run it where the history
// files live to measure that disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/main_menu.h"
#include "storage/date_sort.h"
#include "support/test_program.h"

namespace {

using namespace zorbelix;
using zorbelix::testing::TempDirectory;
using zorbelix::testing::TestProgram;
using Clock = std::chrono::steady_clock;

// One history line of date number `n` (28-day months from 01/01/10), 63 characters.
std::string historyLine(int n, int volume) {
    char line[80];
    std::snprintf(line, sizeof line, "%02d/%02d/%02d %-8d  %-8s  %-8s  %-8s  %-8s      ",
                  n / 28 % 12 + 1, n % 28 + 1, 10 + n / 336 % 59, volume, "12.5", "11.75", "12.25",
                  ".5");
    return std::string(line) + "\r\n";
}

// `count` lines in date order; with `strayLast`, the last line dated before all others.
std::string historyBytes(int count, bool strayLast = false) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += historyLine(i + 1, 100 + i);
    if (strayLast) bytes += historyLine(0, 99);
    return bytes;
}

double floorSeconds = 0;  // BM_Floor's mean wall time per replacement

void BM_Floor(benchmark::State& state) {
    TempDirectory dir;
    const std::string bytes = historyBytes(1300);
    const auto target = dir.path() / "XYZ.STK";
    const auto temporary = dir.path() / "XYZ.NEW";
    const int directory = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
        ::rename(temporary.c_str(), target.c_str());
        ::fsync(directory);
        spent += Clock::now() - start;
    }
    ::close(directory);
    floorSeconds =
        std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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

void runChange(benchmark::State& state, void (*operation)(Program&), const std::string& fileBytes,
               const std::string& keys) {
    Bench bench(fileBytes);
    Clock::duration spent{};
    for (auto _ : state) {
        state.PauseTiming();
        bench.reset(keys);
        ::sync();
        state.ResumeTiming();
        const auto start = Clock::now();
        operation(bench.t.program);
        spent += Clock::now() - start;
    }
    const double each =
        std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
    if (floorSeconds > 0) state.counters["x_floor"] = each / floorSeconds;
}

const std::string accept = "\r\r\r\r\r\r\r";

// Today's date (12/12/26) is after every date of the file: the record stays last.
void BM_AppendKeepsItsPlace(benchmark::State& state) {
    runChange(state, appendData, historyBytes(1300), accept + "N\r");
}
void BM_ModifyKeepsItsPlace(benchmark::State& state) {
    runChange(state, modifyData, historyBytes(1300), "650\r\r999\r\r\r\r\r\r");
}
void BM_InsertKeepsItsPlace(benchmark::State& state) {
    runChange(state, insertData, historyBytes(1300),
              "650\r" + historyLine(650, 0).substr(0, 8) + "\r\r\r\r\r\r\r");
}
void BM_DeleteKeepsItsPlace(benchmark::State& state) {
    runChange(state, deleteData, historyBytes(1300), "650\r");
}
// A date before every other: the line goes from the end to the front.
void BM_AppendMovesToTheFront(benchmark::State& state) {
    runChange(state, appendData, historyBytes(1300), "01/01/09\r\r\r\r\r\r\rN\r");
}
void BM_ModifyMovesToTheFront(benchmark::State& state) {
    runChange(state, modifyData, historyBytes(1300), "1300\r01/01/09\r\r\r\r\r\r\r");
}
void BM_InsertMovesToTheFront(benchmark::State& state) {
    runChange(state, insertData, historyBytes(1300), "1300\r01/01/09\r\r\r\r\r\r\r");
}
// 1300 lines and a stray last one dated before them: deleting record 650 lets the sort
// carry it to the front.
void BM_DeleteMovesToTheFront(benchmark::State& state) {
    runChange(state, deleteData, historyBytes(1300, true), "650\r");
}
BENCHMARK(BM_AppendKeepsItsPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModifyKeepsItsPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertKeepsItsPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteKeepsItsPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendMovesToTheFront)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModifyMovesToTheFront)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertMovesToTheFront)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteMovesToTheFront)->Unit(benchmark::kMillisecond);

// Correcting the date of record 9000 of 10,000 to one before all others, from the record
// number's key to the main menu's reload.
void BM_CorrectOneDateIn10000Lines(benchmark::State& state) {
    runChange(state, modifyData, historyBytes(10000), "9000\r01/01/09\r\r\r\r\r\r\r");
}
BENCHMARK(BM_CorrectOneDateIn10000Lines)->Unit(benchmark::kMillisecond);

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

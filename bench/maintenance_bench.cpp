// The data-maintenance operations on a 1300-record history file, each as its main-menu key
// runs it, with everything after the typing: the write, the date sort and the reload; and the
// printed listing of a full file. Targets: each under 10 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/main_menu.h"
#include "support/test_program.h"

namespace {

using namespace zorbelix;
using zorbelix::testing::TestProgram;

// `count` lines in date order from 01/01/10 (28-day months), 63 characters each.
std::string historyBytes(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "%02d/%02d/%02d %-8d  %-8s  %-8s  %-8s  %-8s      ",
                      i / 28 % 12 + 1, i % 28 + 1, 10 + i / 336, 100 + i, "12.5", "11.75", "12.25",
                      ".5");
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

// Enter at every field takes the defaults; Enter confirms.
const std::string acceptForm = "\r\r\r\r\r\r\r";

struct Bench {
    explicit Bench(int records) : bytes(historyBytes(records)), records(records) {
        t.program.file.name = zorbelix::testing::historyNamed("XYZ");
        t.program.choice.firstSelection = false;
    }
    // The file and the count as a load leaves them, and the keys of one run.
    void reset(const std::string& keys) {
        t.dir.write("XYZ.STK", bytes);
        t.program.table.recordCount = static_cast<std::int16_t>(records);
        t.keys.type(keys);
    }
    TestProgram t;
    std::string bytes;
    int records;
};

void runOperation(benchmark::State& state, void (*operation)(Program&), const std::string& keys) {
    Bench bench(1300);
    for (auto _ : state) {
        state.PauseTiming();
        bench.reset(keys);
        state.ResumeTiming();
        operation(bench.t.program);
    }
    state.counters["records"] = bench.t.program.table.recordCount;
}

// One record (today's date 12/12/26, after every date of the file), N for no more.
void BM_AppendOneRecord(benchmark::State& state) {
    runOperation(state, appendData, acceptForm + "N\r");
}
BENCHMARK(BM_AppendOneRecord)->Unit(benchmark::kMillisecond);

// Record 650 typed again with a new volume: copy, rewrite, sort, reload.
void BM_ModifyRecord(benchmark::State& state) {
    runOperation(state, modifyData, "650\r\r999\r\r\r\r\r\r");
}
BENCHMARK(BM_ModifyRecord)->Unit(benchmark::kMillisecond);

// A record with the date of record 650 (12/06/11) inserted after it: one sort pass.
void BM_InsertRecord(benchmark::State& state) {
    runOperation(state, insertData, "650\r12/06/11\r\r\r\r\r\r\r");
}
BENCHMARK(BM_InsertRecord)->Unit(benchmark::kMillisecond);

// A record dated before all others inserted after record 650: the sort carries it to the
// front, at most two places a pass, so this is the sort's slow case (some 300 passes).
void BM_InsertRecordFarFromItsDate(benchmark::State& state) {
    runOperation(state, insertData, "650\r01/01/09\r\r\r\r\r\r\r");
}
BENCHMARK(BM_InsertRecordFarFromItsDate)->Unit(benchmark::kMillisecond);

void BM_DeleteRecord(benchmark::State& state) { runOperation(state, deleteData, "650\r"); }
BENCHMARK(BM_DeleteRecord)->Unit(benchmark::kMillisecond);

// The listing of a full file: 1301 records on 26 pages.
void BM_PrintListing1301(benchmark::State& state) {
    Bench bench(1301);
    for (auto _ : state) {
        state.PauseTiming();
        bench.reset("");
        std::remove((bench.t.dir.path() / "LPT1.TXT").c_str());
        state.ResumeTiming();
        printData(bench.t.program);
    }
}
BENCHMARK(BM_PrintListing1301)->Unit(benchmark::kMillisecond);

}  // namespace

// A small program that runs the real date sort or rewrite on a history file, so that
// tests can kill it (kill -9) at any instant and look at what is left on the disk.
//
//   storage_crash_driver DIRECTORY sort|rewrite NAME
//
// DIRECTORY is the current drive, NAME the history file without ".STK". Exits 0 when
// done, or with the failure number of a ProgramFailure.

#include <cstdio>
#include <string_view>

#include "platform/program_failure.h"
#include "storage/date_sort.h"
#include "storage/file_rewrite.h"
#include "support/test_program.h"

int main(int argc, char** argv) {
    using namespace zorbelix;
    if (argc != 4) {
        std::fputs("usage: storage_crash_driver DIRECTORY sort|rewrite NAME\n", stderr);
        return 2;
    }
    Screen screen;
    ScriptedKeys keys;
    Keyboard keyboard{keys};
    Disk disk{argv[1]};
    Printer printer{std::filesystem::path(argv[1]) / "LPT1.TXT"};
    FixedClock clock;
    testing::RecordingProgramRunner runner;
    Machine machine{screen, keyboard, disk, printer, clock, runner, nullptr};
    Program program{machine};
    program.file.currentFileName = argv[3];
    try {
        if (std::string_view(argv[2]) == "sort")
            sortStockFile(program);
        else
            rewriteStockFile(program);
    } catch (const ProgramFailure& failure) {
        return failure.number();
    }
    return 0;
}

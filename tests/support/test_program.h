#pragma once
// A whole program on test doubles: a scripted keyboard, a fixed clock, a temporary
// directory as the disk (and the working directory of the printer file), and a program
// runner that only records what it was asked to start.
//
//   TestProgram t;
//   t.keys.type("XYZ\r");
//   t.disk.write("XYZ.STK", "...");
//   selectStockFile(t.program);
//   EXPECT_EQ(t.screen.rowText(12), ...);

#include <string>
#include <vector>

#include "app/program.h"
#include "platform/scripted_keys.h"
#include "support/temp_directory.h"

namespace zorbelix::testing {

class RecordingProgramRunner : public ProgramRunner {
  public:
    // Records the name; then fails like a missing program unless `succeeds` is set, in
    // which case it throws ProgramStarted (the program would have been replaced).
    void runProgram(std::string_view name) override;
    std::vector<std::string> started;
    bool succeeds = false;
};

struct ProgramStarted {
    std::string name;
};

struct TestProgram {
    TestProgram();

    TempDirectory dir;
    Screen screen;
    ScriptedKeys keys;
    Keyboard keyboard{keys};
    Disk disk{dir.path()};
    Printer printer{dir.path() / "LPT1.TXT"};
    FixedClock clock;
    RecordingProgramRunner runner;
    Machine machine{screen, keyboard, disk, printer, clock, runner, nullptr};
    Program program{machine};

    // Rows of the screen as UTF-8 text, for comparing with literals.
    std::string row(int r) const { return screen.rowUtf8(r); }
};

}  // namespace zorbelix::testing

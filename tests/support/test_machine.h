#pragma once
// A machine on test doubles: a scripted keyboard, a fixed clock, a temporary directory as
// the disk (and the working directory of the printer file), and a program runner that only
// records what it was asked to start. For the layers below the program: they are handed
// the machine, never a whole program.
//
//   TestMachine t;
//   t.keys.type("5\r");
//   askRecordNumber(t.machine, table, "INPUT THE RECORD NUMBER TO DELETE ", 18);
//   EXPECT_EQ(t.row(12), ...);

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/scripted_keys.h"
#include "support/temp_directory.h"

namespace zorbelix::testing {

class RecordingProgramRunner : public ProgramRunner {
  public:
    // Records the name; then fails like a missing program unless `succeeds` is set, in
    // which case it throws ProgramStarted (the program would have been replaced).
    void runProgram(std::string_view name) override;
    // The companions are present when `companionsPresent` is set.
    bool hasProgram(std::string_view) const override { return companionsPresent; }
    std::vector<std::string> started;
    bool succeeds = false;
    bool companionsPresent = false;
};

struct ProgramStarted {
    std::string name;
};

struct TestMachine {
    TestMachine();

    TempDirectory dir;
    Screen screen;
    ScriptedKeys keys;
    Keyboard keyboard{keys};
    Disk disk{dir.path()};
    Printer printer{dir.path() / "LPT1.TXT"};
    FixedClock clock;
    RecordingProgramRunner runner;
    Machine machine{screen, keyboard, disk, printer, clock, runner, nullptr};

    // Rows of the screen as UTF-8 text, for comparing with literals.
    std::string row(int r) const { return screen.rowUtf8(r); }
};

}  // namespace zorbelix::testing

/*
 * Defines the recording runner's runProgram and the defaulted constructor of the test machine.
 */
#include "support/test_machine.h"

#include "platform/program_failure.h"

namespace zorbelix::testing {

// Each name is logged in started before the throw, and the call never returns normally.
void RecordingProgramRunner::runProgram(std::string_view name) {
    started.emplace_back(name);
    if (succeeds) throw ProgramStarted{std::string(name)};
    throw ProgramFailure(Failure::FileNotFound, std::string(name));
}

TestMachine::TestMachine() = default;

}  // namespace zorbelix::testing

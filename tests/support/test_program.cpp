/*
 * Defines the recording runner's runProgram and the defaulted TestProgram constructor.
 */
#include "support/test_program.h"

#include "platform/program_failure.h"

namespace zorbelix::testing {

// The name is logged first, then the call throws ProgramStarted or a FileNotFound failure,
// depending on succeeds.
void RecordingProgramRunner::runProgram(std::string_view name) {
    started.emplace_back(name);
    if (succeeds) throw ProgramStarted{std::string(name)};
    throw ProgramFailure(Failure::FileNotFound, std::string(name));
}

TestProgram::TestProgram() = default;

}  // namespace zorbelix::testing

#include "platform/program_runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/program_failure.h"
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;

constexpr auto executable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec;
constexpr auto notExecutable =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;

// A companion program: writes its argv[0] to ARGV0 beside itself and exits with 42.
constexpr const char* companionScript =
    "#!/bin/sh\n"
    "printf '%s' \"$0\" > \"$(dirname \"$0\")/ARGV0\"\n"
    "exit 42\n";
constexpr int companionExitStatus = 42;
// What a child exits with when runProgram came back with FileNotFound.
constexpr int notFoundExitStatus = 53;

class ProgramRunnerTest : public ::testing::Test {
  protected:
    void makeProgram(const char* name, const char* content, fs::perms permissions) {
        dir.write(name, content);
        fs::permissions(dir.path() / name, permissions);
    }

    // Runs `name` in a child process; returns its exit status (the started program's,
    // or notFoundExitStatus when runProgram failed), and whether beforeExec ran first.
    int runInChild(const char* name) {
        int signalPipe[2];
        if (pipe(signalPipe) != 0) return -1;
        const pid_t child = fork();
        if (child == 0) {
            close(signalPipe[0]);
            ExecProgramRunner runner(dir.path(), [&] { (void)!write(signalPipe[1], "R", 1); });
            try {
                runner.runProgram(name);
            } catch (const ProgramFailure& failure) {
                _exit(failure.failure() == Failure::FileNotFound ? notFoundExitStatus : 1);
            }
            _exit(2);
        }
        close(signalPipe[1]);
        char mark = 0;
        beforeExecRan = read(signalPipe[0], &mark, 1) == 1;
        close(signalPipe[0]);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDirectory dir;
    bool beforeExecRan = false;
};

TEST_F(ProgramRunnerTest, MissingOrUnusableProgramsFailWithoutTouchingTheTerminal) {
    makeProgram("ZORBELXI", companionScript, notExecutable);
    fs::create_directory(dir.path() / "ZORBELXD");
    struct Case {
        const char* name;
    };
    const Case cases[] = {{"ZORBELXF"}, {"ZORBELXI"}, {"ZORBELXD"}, {""}, {".."}, {"../ZORBELXI"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool terminalRestored = false;
        ExecProgramRunner runner(dir.path(), [&] { terminalRestored = true; });
        try {
            runner.runProgram(c.name);
            ADD_FAILURE() << "runProgram returned";
        } catch (const ProgramFailure& failure) {
            EXPECT_EQ(failure.failure(), Failure::FileNotFound);
        }
        EXPECT_FALSE(terminalRestored);
    }
}

// The main menu asks at every drawing; the answer is looked for once a run.
TEST_F(ProgramRunnerTest, WhetherAProgramIsThereIsLookedForOnce) {
    ExecProgramRunner runner(dir.path(), [] {});
    EXPECT_FALSE(runner.hasProgram("ZORBELXF"));
    makeProgram("zorbelxf", companionScript, executable);
    EXPECT_FALSE(runner.hasProgram("ZORBELXF"));
    EXPECT_TRUE(ExecProgramRunner(dir.path(), [] {}).hasProgram("ZORBELXF"));
}

TEST_F(ProgramRunnerTest, ReplacesThisProgramByTheNamedOneInAnyCase) {
    makeProgram("zorbelxf", companionScript, executable);
    EXPECT_EQ(runInChild("ZORBELXF"), companionExitStatus);
    EXPECT_TRUE(beforeExecRan);
    EXPECT_EQ(dir.read("ARGV0"), (dir.path() / "zorbelxf").string());
}

TEST_F(ProgramRunnerTest, ProgramThatCannotStartFailsAfterTheTerminalIsRestored) {
    // Executable, but no program: the exec fails and nothing runs it through a shell.
    makeProgram("ZORBELXF", "echo started > STARTED\n", executable);
    EXPECT_EQ(runInChild("ZORBELXF"), notFoundExitStatus);
    EXPECT_TRUE(beforeExecRan);
    EXPECT_FALSE(dir.exists("STARTED"));
}

}  // namespace
}  // namespace zorbelix

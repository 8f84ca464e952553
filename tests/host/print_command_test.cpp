// The print command runner with small real commands (sh, cat, false, sleep) in place of lp.

#include "host/print_command.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <stdexcept>

#include "support/temp_directory.h"

namespace zorbelix {
namespace {

using namespace std::chrono_literals;
using testing::TempDirectory;
using Words = std::vector<std::string>;

// A job as the printer file would get it: CR LF, a form feed, a code page 437 byte, and
// more than a pipe holds at once.
std::string sampleJob() {
    std::string job = "RECORDS ON FILE FOR XYZ\r\n\xc4\x0c\r\n";
    while (job.size() < 200'000) job += " 1      01/02/26    1300       12.5 \r\n";
    return job;
}

void nothing() {}

TEST(PrintCommand, TheCommandGetsTheWholeJobOnItsStandardInputAsTyped) {
    TempDirectory dir;
    const std::string out = (dir.path() / "job").string();
    const std::string job = sampleJob();
    // The words reach the command as they are: "$HOME" is not expanded by anyone.
    const PrintJobResult result = runPrintCommand(
        {"sh", "-c", "cat > \"$1\"; printf %s \"$2\" > \"$1.arg\"", "sh", out, "$HOME"}, job,
        nothing);
    EXPECT_TRUE(result.printed) << result.problem;
    EXPECT_EQ(result.problem, "");
    EXPECT_EQ(dir.read("job"), job);
    EXPECT_EQ(dir.read("job.arg"), "$HOME");
}

TEST(PrintCommand, ACommandThatDoesNotPrintSaysWhyInOneLine) {
    const struct Case {
        const char* name;
        Words words;
        std::string job;
        std::string problem;
    } cases[] = {
        {"not found",
         {"zorbelix-no-such-command", "-d", "X"},
         "JOB\r\n",
         "zorbelix-no-such-command: No such file or directory"},
        {"not found by its path", {"/nonexistent/lp"}, "JOB\r\n", "lp: No such file or directory"},
        {"a non-zero status, nothing said", {"/bin/false"}, "JOB\r\n", "false: exit status 1"},
        {"a refusing queue: its last line on standard error",
         {"sh", "-c",
          "cat >/dev/null; echo 'lp: checking' >&2; echo 'lp: Destination \"X\" is not accepting "
          "jobs.' >&2; exit 1"},
         sampleJob(),
         "lp: Destination \"X\" is not accepting jobs."},
        {"standard error that is not printable ASCII",
         {"sh", "-c", "printf 'lp: \\303\\251t\\tat\\r\\n\\n' >&2; exit 2"},
         "JOB\r\n",
         "lp: ??t?at"},
        {"ends with status 0 without reading a small job",
         {"true"},
         "JOB\r\n",
         "true: did not read the whole job"},
        {"ends with status 0 without reading a job larger than the pipe",
         {"true"},
         sampleJob(),
         "true: did not read the whole job"},
        {"reads only a part",
         {"sh", "-c", "head -c 10 >/dev/null"},
         sampleJob(),
         "sh: did not read the whole job"},
        {"ended by a signal", {"sh", "-c", "kill -9 $$"}, "JOB\r\n", "sh: ended by signal 9"},
        {"no command at all", {}, "JOB\r\n", "no print command"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrintJobResult result = runPrintCommand(c.words, c.job, nothing);
        EXPECT_FALSE(result.printed);
        EXPECT_EQ(result.problem, c.problem);
    }
}

TEST(PrintCommand, AStuckCommandIsStoppedAfterTheTimeout) {
    int polls = 0;
    const auto start = std::chrono::steady_clock::now();
    const PrintJobResult result = runPrintCommand(
        {"sleep", "30"}, "JOB\r\n", [&polls] { ++polls; }, 300ms);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_FALSE(result.printed);
    EXPECT_EQ(result.problem, "sleep: no answer within 300 ms");
    EXPECT_GT(polls, 2);  // the keyboard was polled all along
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);  // the command was collected
}

TEST(PrintCommand, WhatTheWaitThrowsStopsTheCommandAndIsPassedOn) {
    struct KeyPressed {};
    const auto start = std::chrono::steady_clock::now();
    int polls = 0;
    EXPECT_THROW(runPrintCommand({"sleep", "30"}, "JOB\r\n",
                                 [&polls] {
                                     if (++polls == 3) throw KeyPressed{};
                                 }),
                 KeyPressed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
}

}  // namespace
}  // namespace zorbelix

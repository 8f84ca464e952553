// The print command runner with small real commands (sh, cat, false, sleep) in place of lp.

#include "host/print_command.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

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

// Whether process `pid` has ended (gone, or a zombie nobody collected yet).
bool ended(const std::string& pidText) {
    if (pidText.empty()) return false;
    std::ifstream file("/proc/" + pidText + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    return stat.empty() || (close != std::string::npos && stat.compare(close, 3, ") Z") == 0);
}

// A spooler that forks and returns at once: the job is printed when what it started reads
// it all, not when the command itself has ended.
TEST(PrintCommand, ACommandThatReturnsAtOnceIsJudgedByWhatItStarted) {
    const struct Case {
        const char* name;
        const char* script;  // OUT: the file the spooler's child writes
        std::string job;
        bool printed;
        const char* problem;
    } cases[] = {
        {"a child reads a small job after the command ended",
         "exec 3<&0; (sleep 0.2; cat <&3 > \"$0\") & exit 0", "JOB\r\n", true, ""},
        {"a child reads a job larger than the pipe",
         "exec 3<&0; (sleep 0.2; cat <&3 > \"$0\") & exit 0", sampleJob(), true, ""},
        {"a child that reads a part and ends", "exec 3<&0; (head -c 10 <&3 > \"$0\") & exit 0",
         sampleJob(), false, "sh: did not read the whole job"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const std::string out = (dir.path() / "out").string();
        const PrintJobResult result = runPrintCommand({"sh", "-c", c.script, out}, c.job, nothing);
        EXPECT_EQ(result.printed, c.printed);
        EXPECT_EQ(result.problem, c.problem);
        if (c.printed) {
            // The child has the end of the job once the pipe is closed.
            for (int i = 0; i < 100 && dir.read("out").size() < c.job.size(); ++i)
                std::this_thread::sleep_for(20ms);
            EXPECT_TRUE(dir.read("out") == c.job) << dir.read("out").size() << " bytes";
        }
    }
}

// A timeout or a function key stops what the command started too, not only the command.
TEST(PrintCommand, StoppingTheCommandStopsEverythingItStarted) {
    struct KeyPressed {};
    const struct Case {
        const char* name;
        const char* script;  // PID: the file where the started process leaves its id
        bool keyPressed;
        const char* problem;
    } cases[] = {
        {"a timeout while the command waits for its child",
         "sh -c 'echo $$ > \"$0\"; exec sleep 30' \"$0\" & wait", false,
         "sh: no answer within 300 ms"},
        {"a timeout while a child left behind holds the job",
         "exec 3<&0; sh -c 'echo $$ > \"$0\"; exec sleep 30' \"$0\" <&3 & exit 0", false,
         "sh: may have been printed (still reading after 300 ms)"},
        {"a function key while the command waits for its child",
         "sh -c 'echo $$ > \"$0\"; exec sleep 30' \"$0\" & wait", true, ""},
        {"a function key while a child left behind holds the job",
         "exec 3<&0; sh -c 'echo $$ > \"$0\"; exec sleep 30' \"$0\" <&3 & exit 0", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const std::string pidFile = (dir.path() / "pid").string();
        int polls = 0;
        auto wait = [&] {
            // The key comes once the child is known to run.
            if (++polls > 4 && c.keyPressed && !dir.read("pid").empty()) throw KeyPressed{};
        };
        try {
            const PrintJobResult result =
                runPrintCommand({"sh", "-c", c.script, pidFile}, "JOB\r\n", wait, 300ms);
            EXPECT_FALSE(c.keyPressed);
            EXPECT_FALSE(result.printed);
            EXPECT_EQ(result.problem, c.problem);
        } catch (const KeyPressed&) {
            EXPECT_TRUE(c.keyPressed);
        }
        std::string pid = dir.read("pid");
        while (!pid.empty() && pid.back() == '\n') pid.pop_back();
        ASSERT_FALSE(pid.empty());
        for (int i = 0; i < 100 && !ended(pid); ++i) std::this_thread::sleep_for(20ms);
        EXPECT_TRUE(ended(pid)) << "process " << pid << " outlived the command";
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

// A real process running the real sort, change and appends, killed with SIGKILL before
// each of its file-system calls in turn: afterwards the history file holds its complete
// old or complete new content, and nothing else is left but "STK.TMP" and hidden
// replacement temporaries, which no listing shows and the next file selection removes.
//
// The driver stops itself (SIGSTOP) just before the chosen call and is killed while
// stopped, so each kill provably lands in the middle of the work, at a known point; a
// driver that finished instead of stopping fails the test.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "storage/atomic_replace.h"
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;

// Starts the driver on BIG.STK; `stopStep` 0 runs it to its end. Its standard output goes
// to `outputFd` when that is not -1.
pid_t startDriver(const fs::path& directory, const char* mode, int stopStep, int outputFd = -1) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (outputFd >= 0) ::dup2(outputFd, STDOUT_FILENO);
        const std::string dir = directory.string();
        const std::string step = std::to_string(stopStep);
        ::execl(STORAGE_CRASH_DRIVER, STORAGE_CRASH_DRIVER, dir.c_str(), mode, "BIG", step.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// Runs the driver to its end; the number of file-system calls it made (0 when it failed).
int stepsOfACleanRun(const fs::path& directory, const char* mode) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return 0;
    const pid_t child = startDriver(directory, mode, 0, pipeFds[1]);
    ::close(pipeFds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t count; (count = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(count));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    int steps = 0;
    EXPECT_EQ(std::sscanf(output.c_str(), "steps %d", &steps), 1) << output;
    return steps;
}

// Runs the driver until it stops before call `step`, then kills it there. True when it
// did stop there and died by the kill; false when it ended by itself first.
bool killedBeforeStep(const fs::path& directory, const char* mode, int step) {
    const pid_t child = startDriver(directory, mode, step);
    int status = 0;
    ::waitpid(child, &status, WUNTRACED);
    if (!WIFSTOPPED(status)) return false;
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// `lines` distinct dates, newest first (or oldest first), each line 63 characters.
std::string datedLines(int lines, bool rising = false) {
    std::string bytes;
    for (int i = 0; i < lines; ++i) {
        const int n = rising ? i : lines - 1 - i;
        std::string line = twoDigits(1 + n / 28 % 12) + "/" + twoDigits(1 + n % 28) + "/" +
                           twoDigits(n / 336) + " " + std::to_string(n);
        line.resize(63, ' ');
        bytes += line + "\r\n";
    }
    return bytes;
}

struct Case {
    const char* mode;
    std::string before;
    std::string after;
    std::string temporary;   // STK.TMP before the run (a killed run's leftover); empty: none
    std::string newContent;  // BIG.NEW, what "change" sets
};

TEST(KilledAtEveryStep, LeavesTheOldOrTheNewFileAndOnlyHiddenTemporaries) {
    const std::string appended = "12/31/05 APPENDED" + std::string(46, ' ') + "\r\n";
    const std::string front = "__/__/__ APPENDED" + std::string(46, ' ') + "\r\n";
    const Case cases[] = {
        {"sort", datedLines(400), datedLines(400, true), "", ""},
        {"change", "old content\r\n", datedLines(2000, true), "stale\r\n", datedLines(2000)},
        {"append", datedLines(400, true), datedLines(400, true) + appended, "", ""},
        {"append-front", datedLines(400, true), front + datedLines(400, true), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TempDirectory dir;
        const auto prepare = [&] {
            dir.write("BIG.STK", c.before);
            if (!c.temporary.empty()) dir.write("STK.TMP", c.temporary);
            if (!c.newContent.empty()) dir.write("BIG.NEW", c.newContent);
        };
        prepare();
        const int steps = stepsOfACleanRun(dir.path(), c.mode);
        ASSERT_GT(steps, 0);
        EXPECT_EQ(dir.read("BIG.STK"), c.after);

        int old = 0;
        int changed = 0;
        for (int step = 1; step <= steps; ++step) {
            SCOPED_TRACE("killed before call " + std::to_string(step) + " of " +
                         std::to_string(steps));
            prepare();
            ASSERT_TRUE(killedBeforeStep(dir.path(), c.mode, step))
                << "the driver finished before the kill";
            const std::string content = dir.read("BIG.STK");
            EXPECT_TRUE(content == c.before || content == c.after)
                << "a history file of " << content.size() << " bytes";
            (content == c.before ? old : changed) += 1;
            for (const auto& entry : fs::directory_iterator(dir.path())) {
                const std::string name = entry.path().filename().string();
                if (name == "BIG.STK" || name == "STK.TMP" || name == "BIG.NEW") continue;
                // The backup a change keeps holds the old content whole, never a part.
                if (name == "BIG.BAK") {
                    EXPECT_EQ(dir.read("BIG.BAK"), c.before);
                    continue;
                }
                EXPECT_TRUE(name.starts_with(replacementPrefix)) << name;
            }
            removeLeftoverReplacements(dir.path());
        }
        // Killed before its first call the work has not begun; before its last, the new
        // content is in place: the kills span the change from one to the other.
        EXPECT_GT(old, 0);
        EXPECT_GT(changed, 0);
    }
}

}  // namespace
}  // namespace zorbelix

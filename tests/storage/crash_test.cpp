// A real process running the real sort and rewrite, killed with SIGKILL at instants spread
// over its run: afterwards the history file holds its complete old or complete new
// content, and nothing else is left but hidden replacement temporaries, which no listing
// shows and the next file selection removes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "storage/atomic_replace.h"
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing::TempDirectory;

pid_t startDriver(const fs::path& directory, const char* mode) {
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string dir = directory.string();
        ::execl(STORAGE_CRASH_DRIVER, STORAGE_CRASH_DRIVER, dir.c_str(), mode, "BIG",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// Waits for the driver; its exit status, or -1 when it was killed.
int finish(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// `lines` distinct dates, newest first, each line 63 characters.
std::string fallingFile(int lines, bool rising = false) {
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

struct Outcomes {
    int old = 0;
    int changed = 0;
    int killed = 0;
};

// Runs the driver to its end once (to learn how long a run takes here), then `runs` more
// times, killing it at instants spread evenly over that time and a little beyond.
Outcomes killRepeatedly(TempDirectory& dir, const char* mode, const std::string& before,
                        const std::string& after, void (*prepare)(TempDirectory&), int runs) {
    dir.write("BIG.STK", before);
    prepare(dir);
    const auto start = Clock::now();
    EXPECT_EQ(finish(startDriver(dir.path(), mode)), 0);
    const auto duration = Clock::now() - start;
    EXPECT_EQ(dir.read("BIG.STK"), after);

    Outcomes outcomes;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        dir.write("BIG.STK", before);
        prepare(dir);
        const pid_t child = startDriver(dir.path(), mode);
        std::this_thread::sleep_for(duration * 1.1 * (run + 0.5) / runs);
        ::kill(child, SIGKILL);
        if (finish(child) < 0) ++outcomes.killed;

        const std::string content = dir.read("BIG.STK");
        EXPECT_TRUE(content == before || content == after)
            << "a history file of " << content.size() << " bytes";
        (content == before ? outcomes.old : outcomes.changed) += 1;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name == "BIG.STK" || name == "STK.TMP") continue;
            EXPECT_TRUE(name.starts_with(replacementPrefix)) << name;
        }
        removeLeftoverReplacements(dir.path());
    }
    return outcomes;
}

void nothingMore(TempDirectory&) {}

void largeTemporaryFile(TempDirectory& dir) { dir.write("STK.TMP", fallingFile(40000, true)); }

TEST(KilledSort, LeavesTheOldOrTheSortedFile) {
    TempDirectory dir;
    const Outcomes outcomes =
        killRepeatedly(dir, "sort", fallingFile(400), fallingFile(400, true), nothingMore, 16);
    std::printf("sort killed %d times: %d old, %d sorted\n", outcomes.killed, outcomes.old,
                outcomes.changed);
}

TEST(KilledRewrite, LeavesTheOldOrTheRewrittenFile) {
    TempDirectory dir;
    const Outcomes outcomes = killRepeatedly(dir, "rewrite", "old content\r\n",
                                             fallingFile(40000, true), largeTemporaryFile, 16);
    std::printf("rewrite killed %d times: %d old, %d rewritten\n", outcomes.killed, outcomes.old,
                outcomes.changed);
}

}  // namespace
}  // namespace zorbelix

#include "host/run_alongside.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace zorbelix {
namespace {

// The job waits for a sign from meanwhile: they run at once, the job on another thread.
TEST(RunAlongside, TheJobRunsOnItsOwnThreadWhileMeanwhileRuns) {
    for (int round = 0; round < 3; ++round) {  // the kept thread serves one call after another
        SCOPED_TRACE(round);
        std::atomic<bool> signalled = false;
        bool jobSawTheSign = false;
        std::thread::id jobThread;
        runAlongside(
            [&] {
                jobThread = std::this_thread::get_id();
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!signalled && std::chrono::steady_clock::now() < giveUp)
                    std::this_thread::yield();
                jobSawTheSign = signalled;
            },
            [&] { signalled = true; });
        EXPECT_TRUE(jobSawTheSign);
        EXPECT_NE(jobThread, std::this_thread::get_id());
    }
}

TEST(RunAlongside, WhatEitherThrowsComesOutOnceBothAreOver) {
    const struct Case {
        const char* name;
        bool jobThrows;
        bool meanwhileThrows;
        const char* thrown;  // nullptr: nothing
    } cases[] = {
        {"neither", false, false, nullptr},
        {"the job", true, false, "job"},
        {"meanwhile", false, true, "meanwhile"},
        {"both: meanwhile's", true, true, "meanwhile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> jobOver = false;
        bool jobOverWhenReturned = false;
        try {
            runAlongside(
                [&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    jobOver = true;
                    if (c.jobThrows) throw std::runtime_error("job");
                },
                [&] {
                    if (c.meanwhileThrows) throw std::runtime_error("meanwhile");
                });
            jobOverWhenReturned = jobOver;
            EXPECT_EQ(c.thrown, nullptr);
        } catch (const std::runtime_error& error) {
            jobOverWhenReturned = jobOver;
            ASSERT_NE(c.thrown, nullptr);
            EXPECT_EQ(std::string(error.what()), c.thrown);
        }
        EXPECT_TRUE(jobOverWhenReturned);
    }
}

// A child forked after the thread started has no such thread: it does both itself.
TEST(RunAlongside, AForkedChildDoesBothItself) {
    runAlongside([] {}, [] {});  // the thread is started
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(10);  // waiting on a thread that is not there would hang
        bool job = false;
        bool meanwhile = false;
        runAlongside([&job] { job = true; }, [&meanwhile] { meanwhile = true; });
        ::_exit(job && meanwhile ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace zorbelix

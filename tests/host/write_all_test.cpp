/*
 * Checks writeAll in two settings. Against ScriptedCalls, it writes on through partial and
 * interrupted writes until every byte is taken, then returns 0 or the errno of the write that
 * failed. A write that takes nothing ends it with EIO. Against a real non-blocking pipe, it waits
 * while the pipe is full: it succeeds while another thread drains the pipe, and gives ETIMEDOUT
 * when nobody reads within its patience.
 */
#include "host/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "host/file_descriptor.h"
#include "scripted_calls.h"

namespace zorbelix {
namespace {

using testing::ScriptedCalls;

TEST(WriteAll, WritesOnUntilAllIsTakenOrAWriteFails) {
    const struct Case {
        const char* name;
        std::vector<ScriptedCalls::Answer> answers;
        int result;
        std::string written;
    } cases[] = {
        {"all at once", {{6, 0}}, 0, "ABCDEF"},
        {"a part at a time", {{2, 0}, {1, 0}, {3, 0}}, 0, "ABCDEF"},
        {"interrupted by signals, then all",
         {{-1, EINTR}, {4, 0}, {-1, EINTR}, {2, 0}},
         0,
         "ABCDEF"},
        {"a full disk after a part", {{4, 0}, {-1, ENOSPC}}, ENOSPC, "ABCD"},
        {"a file-size limit at once", {{-1, EFBIG}}, EFBIG, ""},
        {"a write that takes nothing", {{3, 0}, {0, 0}}, EIO, "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCalls operations(c.answers);
        // The answers {2}, {1}, {3} become writes of "AB", "C" and "DEF". ScriptedCalls never
        // takes more than the size asked for, so `written` shows which bytes each call received.
        EXPECT_EQ(writeAll(operations, 1, "ABCDEF"), c.result);
        EXPECT_EQ(operations.written, c.written);
        EXPECT_EQ(operations.callsMade(), c.answers.size()) << "no write after the end";
    }
}

// With an empty script, any write would record a failure and return -1 with EBADF, so passing
// shows that no write was made.
TEST(WriteAll, NothingToWriteMakesNoWrite) {
    ScriptedCalls operations({});
    EXPECT_EQ(writeAll(operations, 1, ""), 0);
}

// A non-blocking pipe: what it cannot take at once is waited for.
struct Pipe {
    // Only the write end is made non-blocking. Writes then see EAGAIN when the pipe is full, so
    // writeAll must wait, while the reader blocks as usual.
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
        read.reset(fds[0]);
        write.reset(fds[1]);
        ::fcntl(write.get(), F_SETFL, ::fcntl(write.get(), F_GETFL) | O_NONBLOCK);
    }
    FileDescriptor read;
    FileDescriptor write;
};

std::string readAll(int fd) {
    std::string bytes;
    char buffer[4096];
    // The loop ends only when read returns 0, the end of the file; negative results are skipped
    // and the read is tried again.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;)
        if (n > 0) bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
}

TEST(WriteAll, AFullDescriptorIsWaitedForWhileItIsRead) {
    Pipe pipe;
    const std::string bytes(1 << 20, 'x');  // far more than a pipe holds
    std::string received;
    std::thread reader([&] { received = readAll(pipe.read.get()); });
    const int result = writeAll(pipe.write.get(), bytes);
    // The write end must be closed before the join; otherwise the reader never sees the end of the
    // file and the join hangs.
    pipe.write.close();
    reader.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(received.size(), bytes.size());
}

TEST(WriteAll, AFullDescriptorNobodyReadsRunsOutOfPatience) {
    Pipe pipe;
    const std::string bytes(1 << 20, 'x');
    // With no reader, the 1 MiB fills the pipe, and a zero wait gives up at once with ETIMEDOUT.
    EXPECT_EQ(writeAll(pipe.write.get(), bytes, std::chrono::milliseconds{0}), ETIMEDOUT);
}

}  // namespace
}  // namespace zorbelix

#include "host/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "host/file_descriptor.h"

namespace zorbelix {
namespace {

// Every call goes to the real system, except that writes answer from a script: a count
// taken (at most what was asked), or -1 with an errno.
class ScriptedWrites : public FileOperations {
  public:
    struct Answer {
        ssize_t count;
        int error;
    };
    explicit ScriptedWrites(std::vector<Answer> answers) : answers_(std::move(answers)) {}

    ssize_t write(int, const void* data, std::size_t size) override {
        if (next_ == answers_.size()) {
            ADD_FAILURE() << "a write after the script ended";
            errno = EBADF;
            return -1;
        }
        const Answer answer = answers_[next_++];
        if (answer.count < 0) {
            errno = answer.error;
            return -1;
        }
        const auto taken = std::min(static_cast<std::size_t>(answer.count), size);
        written.append(static_cast<const char*>(data), taken);
        return static_cast<ssize_t>(taken);
    }
    std::size_t writesMade() const { return next_; }
    std::string written;

    int open(const std::filesystem::path& path, int flags, mode_t mode) override {
        return real().open(path, flags, mode);
    }
    ssize_t read(int fd, void* buffer, std::size_t size) override {
        return real().read(fd, buffer, size);
    }
    int fsync(int fd) override { return real().fsync(fd); }
    int fchmod(int fd, mode_t mode) override { return real().fchmod(fd, mode); }
    int fstat(int fd, struct ::stat* info) override { return real().fstat(fd, info); }
    int close(int fd) override { return real().close(fd); }
    int stat(const std::filesystem::path& path, struct ::stat* info) override {
        return real().stat(path, info);
    }
    int access(const std::filesystem::path& path, int mode) override {
        return real().access(path, mode);
    }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return real().rename(from, to);
    }
    int unlink(const std::filesystem::path& path) override { return real().unlink(path); }
    int flock(int fd, int operation) override { return real().flock(fd, operation); }
    int link(const std::filesystem::path& existing, const std::filesystem::path& name) override {
        return real().link(existing, name);
    }

  private:
    static FileOperations& real() { return realFileOperations(); }
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
};

TEST(WriteAll, WritesOnUntilAllIsTakenOrAWriteFails) {
    const struct Case {
        const char* name;
        std::vector<ScriptedWrites::Answer> answers;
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
        ScriptedWrites operations(c.answers);
        EXPECT_EQ(writeAll(operations, 1, "ABCDEF"), c.result);
        EXPECT_EQ(operations.written, c.written);
        EXPECT_EQ(operations.writesMade(), c.answers.size()) << "no write after the end";
    }
}

TEST(WriteAll, NothingToWriteMakesNoWrite) {
    ScriptedWrites operations({});
    EXPECT_EQ(writeAll(operations, 1, ""), 0);
}

// A non-blocking pipe: what it cannot take at once is waited for.
struct Pipe {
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
    pipe.write.close();
    reader.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(received.size(), bytes.size());
}

TEST(WriteAll, AFullDescriptorNobodyReadsRunsOutOfPatience) {
    Pipe pipe;
    const std::string bytes(1 << 20, 'x');
    EXPECT_EQ(writeAll(pipe.write.get(), bytes, std::chrono::milliseconds{0}), ETIMEDOUT);
}

}  // namespace
}  // namespace zorbelix

/*
 * Checks that FileDescriptor closes its descriptor exactly once, through the FileOperations it was
 * given. RecordedCloses logs each close and can make one chosen descriptor fail with EIO. A move
 * hands the descriptor over without closing it. Assigning over a held descriptor, or calling
 * reset(), closes it. close() reports the errno of a failed close and does nothing when called
 * again. A descriptor that goes out of scope leaves errno as it was, and a negative descriptor is
 * never closed. The last test builds a FileDescriptor without operations and checks that it really
 * closes a descriptor opened on /dev/null.
 */
#include "host/file_descriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace zorbelix {
namespace {

// Closes are recorded; the one of `failingFd` fails with EIO. Nothing else is called.
class RecordedCloses : public FileOperations {
  public:
    // The descriptor is logged before the outcome is decided, so a failed close still shows up in
    // `closed`. While failingFd stays at -1, every close the tests make succeeds.
    int close(int fd) override {
        closed.push_back(fd);
        if (fd != failingFd) return 0;
        errno = EIO;
        return -1;
    }
    std::vector<int> closed;
    int failingFd = -1;

    int open(const std::filesystem::path&, int, mode_t) override { return unexpected(); }
    ssize_t read(int, void*, std::size_t) override { return unexpected(); }
    ssize_t write(int, const void*, std::size_t) override { return unexpected(); }
    int fsync(int) override { return unexpected(); }
    int fchmod(int, mode_t) override { return unexpected(); }
    int fstat(int, struct ::stat*) override { return unexpected(); }
    int stat(const std::filesystem::path&, struct ::stat*) override { return unexpected(); }
    int access(const std::filesystem::path&, int) override { return unexpected(); }
    int rename(const std::filesystem::path&, const std::filesystem::path&) override {
        return unexpected();
    }
    int unlink(const std::filesystem::path&) override { return unexpected(); }
    int flock(int, int) override { return unexpected(); }
    int link(const std::filesystem::path&, const std::filesystem::path&) override {
        return unexpected();
    }

  private:
    // ADD_FAILURE marks the test failed but lets it go on, and the -1 gives the caller a failed
    // call to handle.
    static int unexpected() {
        ADD_FAILURE() << "a call other than close";
        return -1;
    }
};

TEST(FileDescriptor, ClosesOnceWhenItsLastOwnerGoes) {
    RecordedCloses operations;
    {
        FileDescriptor first(7, operations);
        FileDescriptor second(std::move(first));
        // The moved-from object must hold nothing; otherwise its destructor at the end of the
        // scope would close 7 a second time.
        EXPECT_FALSE(first.isOpen());
        EXPECT_EQ(second.get(), 7);
        FileDescriptor third;
        third = std::move(second);
        EXPECT_TRUE(operations.closed.empty()) << "a move closes nothing";
    }
    // Three objects left the scope, but only `third` still held 7, so the log has exactly one
    // close.
    EXPECT_EQ(operations.closed, std::vector<int>{7});
}

TEST(FileDescriptor, TakingAnotherClosesTheOneHeld) {
    RecordedCloses operations;
    FileDescriptor file(7, operations);
    FileDescriptor other(8, operations);
    // The assignment closes 7, which `file` held, and takes 8; `other` is left empty, so nothing
    // more is closed at the end of the test.
    file = std::move(other);
    EXPECT_EQ(operations.closed, std::vector<int>{7});
    file.reset();
    EXPECT_EQ(operations.closed, (std::vector<int>{7, 8}));
    EXPECT_FALSE(file.isOpen());
}

TEST(FileDescriptor, CloseSaysWhyItFailedAndIsNotRepeated) {
    RecordedCloses operations;
    operations.failingFd = 7;
    FileDescriptor file(7, operations);
    // close() returns the errno of the failed call (EIO), not -1. The second call returns 0
    // without calling close again, as the single 7 in the log shows.
    EXPECT_EQ(file.close(), EIO);
    EXPECT_EQ(file.close(), 0);
    EXPECT_EQ(operations.closed, std::vector<int>{7});
}

TEST(FileDescriptor, ClosingAsItGoesKeepsErrno) {
    RecordedCloses operations;
    operations.failingFd = 7;
    {
        FileDescriptor file(7, operations);
        // The destructor's close of 7 fails and sets errno to EIO, so the check below only passes
        // if the destructor puts ENOSPC back.
        errno = ENOSPC;  // why the caller gave up
    }
    EXPECT_EQ(errno, ENOSPC);
}

TEST(FileDescriptor, ANegativeDescriptorHoldsNothing) {
    RecordedCloses operations;
    { FileDescriptor failedOpen(-1, operations); }
    EXPECT_TRUE(operations.closed.empty());
}

TEST(FileDescriptor, TheRealCallsCloseARealDescriptor) {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    { FileDescriptor file(fd); }
    // fcntl with F_GETFD fails with EBADF on a descriptor that is not open, which shows that the
    // real close ran.
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "closed";
    EXPECT_EQ(errno, EBADF);
}

}  // namespace
}  // namespace zorbelix

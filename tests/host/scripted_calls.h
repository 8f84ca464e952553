#pragma once
// Every call goes to the real system, except that reads and writes answer from one script,
// in the order they are made: a count (at most what was asked; a read gives that many
// 'x' bytes), or -1 with an errno.
//
//   ScriptedCalls operations({{-1, EINTR}, {4, 0}});  // interrupted, then 4 bytes
//   writeAll(operations, fd, "ABCDEF");

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/file_operations.h"

namespace zorbelix::testing {

class ScriptedCalls : public FileOperations {
  public:
    struct Answer {
        ssize_t count;
        int error;
    };
    explicit ScriptedCalls(std::vector<Answer> answers) : answers_(std::move(answers)) {}

    ssize_t write(int, const void* data, std::size_t size) override {
        const ssize_t taken = answer(size);
        if (taken > 0)
            written.append(static_cast<const char*>(data), static_cast<std::size_t>(taken));
        return taken;
    }
    ssize_t read(int, void* buffer, std::size_t size) override {
        const ssize_t given = answer(size);
        if (given > 0) std::memset(buffer, 'x', static_cast<std::size_t>(given));
        return given;
    }
    std::size_t callsMade() const { return next_; }
    std::string written;

    int open(const std::filesystem::path& path, int flags, mode_t mode) override {
        return real().open(path, flags, mode);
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

    // The next answer, for a call that asked for `size` bytes.
    ssize_t answer(std::size_t size) {
        if (next_ == answers_.size()) {
            ADD_FAILURE() << "a call after the script ended";
            errno = EBADF;
            return -1;
        }
        const Answer answer = answers_[next_++];
        if (answer.count < 0) {
            errno = answer.error;
            return -1;
        }
        return static_cast<ssize_t>(std::min(static_cast<std::size_t>(answer.count), size));
    }

    std::vector<Answer> answers_;
    std::size_t next_ = 0;
};

}  // namespace zorbelix::testing

/*
 * Implements the file-system seam with the plain POSIX calls: each override passes its arguments
 * straight through and returns the call's result, with errno as the call left it. fchown and
 * ftruncate have real bodies in the base class, so a test double that overrides only the pure
 * virtual calls still makes those two real calls. Every caller of realFileOperations shares one
 * object.
 */
#include "host/file_operations.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zorbelix {

namespace fs = std::filesystem;

namespace {

class RealFileOperations : public FileOperations {
  public:
    int open(const fs::path& path, int flags, mode_t mode) override {
        // c_str() gives the path's native narrow string, which the POSIX call takes.
        return ::open(path.c_str(), flags, mode);
    }
    ssize_t read(int fd, void* buffer, std::size_t size) override {
        return ::read(fd, buffer, size);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return ::write(fd, data, size);
    }
    int fsync(int fd) override { return ::fsync(fd); }
    int fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
    int fstat(int fd, struct ::stat* info) override { return ::fstat(fd, info); }
    int close(int fd) override { return ::close(fd); }
    int stat(const fs::path& path, struct ::stat* info) override {
        return ::stat(path.c_str(), info);
    }
    int access(const fs::path& path, int mode) override { return ::access(path.c_str(), mode); }
    int rename(const fs::path& from, const fs::path& to) override {
        return ::rename(from.c_str(), to.c_str());
    }
    int unlink(const fs::path& path) override { return ::unlink(path.c_str()); }
    int flock(int fd, int operation) override { return ::flock(fd, operation); }
    int link(const fs::path& existing, const fs::path& name) override {
        return ::link(existing.c_str(), name.c_str());
    }
};

}  // namespace

int FileOperations::fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }

int FileOperations::ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }

FileOperations& realFileOperations() {
    // A function-local static, built at the first call; every later call returns the same object.
    static RealFileOperations operations;
    return operations;
}

}  // namespace zorbelix

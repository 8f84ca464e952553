#pragma once
// The file-system calls of everything that reads or writes a file of the disk (the
// history files, "STK.TMP", the hand-over file): one seam, so that tests can count the
// calls, fail any one of them with an errno, or stop the program right there.
//
//   FileOperations& operations = realFileOperations();
//   const int fd = operations.open(path, O_WRONLY | O_APPEND | O_CLOEXEC, 0666);
//   if (fd < 0) ... errno says why ...
//
// Each call returns what the POSIX call of the same name returns and sets errno on
// failure. Looking names up in a directory (which changes nothing on the disk) goes
// through std::filesystem instead.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>

namespace zorbelix {

class FileOperations {
  public:
    virtual ~FileOperations() = default;
    virtual int open(const std::filesystem::path& path, int flags, mode_t mode) = 0;
    virtual ssize_t read(int fd, void* buffer, std::size_t size) = 0;
    virtual ssize_t write(int fd, const void* data, std::size_t size) = 0;
    virtual int fsync(int fd) = 0;
    virtual int fchmod(int fd, mode_t mode) = 0;
    // These two make the real call unless overridden, so that a test double written for
    // the calls above keeps working.
    virtual int fchown(int fd, uid_t owner, gid_t group);
    virtual int ftruncate(int fd, off_t length);
    virtual int fstat(int fd, struct ::stat* info) = 0;
    virtual int close(int fd) = 0;
    virtual int stat(const std::filesystem::path& path, struct ::stat* info) = 0;
    virtual int access(const std::filesystem::path& path, int mode) = 0;
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int unlink(const std::filesystem::path& path) = 0;
    // An advisory lock on the open file (flock: LOCK_EX, LOCK_NB, LOCK_UN), held by the open
    // file description: another open of the same file, in this process or another, is
    // another holder.
    virtual int flock(int fd, int operation) = 0;
    // A second name for an existing file (a hard link).
    virtual int link(const std::filesystem::path& existing, const std::filesystem::path& name) = 0;
};

// The real calls.
FileOperations& realFileOperations();

}  // namespace zorbelix

#pragma once
// The one owner of an open file descriptor: it closes the descriptor when it goes, and it
// moves but is never copied (two owners would close it twice). The close goes through the
// file operations the descriptor was opened with, so that tests count and fail it too.
//
//   FileDescriptor file(operations.open(path, O_RDONLY | O_CLOEXEC, 0), operations);
//   if (!file.isOpen()) return errno;          // the open failed
//   operations.read(file.get(), buffer, size);
//   if (const int error = file.close()) ...    // a close that failed: its errno
//
// Closing when it goes keeps errno as it was, so that a caller can still read the errno of
// the call that made it give up.

#include <utility>

#include "host/file_operations.h"

namespace zorbelix {

class FileDescriptor {
  public:
    FileDescriptor() = default;  // holds nothing; reset() gives it a descriptor of the real calls
    // Takes over `fd` (a negative one: nothing is held).
    explicit FileDescriptor(int fd, FileOperations& operations = realFileOperations())
        : operations_(&operations), fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // Closes the descriptor (later calls do nothing): 0, or the errno of a failed close.
    int close();
    // Closes the one held, if any, and takes over `fd`.
    void reset(int fd = -1);
    // Hands the descriptor to another owner that closes it (a stream from fdopen): this
    // one holds nothing then.
    //   std::FILE* stream = ::fdopen(file.get(), "wb");
    //   if (stream) file.release();
    int release() { return std::exchange(fd_, -1); }

  private:
    FileOperations* operations_ = &realFileOperations();
    int fd_ = -1;
};

}  // namespace zorbelix

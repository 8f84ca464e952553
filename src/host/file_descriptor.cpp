/*
 * Moves hand the descriptor over and leave the source at -1, so only one owner closes it; close
 * and reset share the one path that calls the operations' close.
 */
#include "host/file_descriptor.h"

#include <cerrno>
#include <utility>

namespace zorbelix {

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : operations_(other.operations_), fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        reset();
        operations_ = other.operations_;
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() { reset(); }

int FileDescriptor::close() {
    if (fd_ < 0) return 0;
    const int fd = std::exchange(fd_, -1);
    return operations_->close(fd) == 0 ? 0 : errno;
}

void FileDescriptor::reset(int fd) {
    // Kept and put back so that a reset or destructor after a failed call leaves that call's errno
    // for the caller.
    const int saved = errno;
    close();
    errno = saved;
    fd_ = fd;
}

}  // namespace zorbelix

#pragma once
// One read from a descriptor, made again when a signal interrupts it before any byte came
// (EINTR): the one place of that rule for every reader, as writeAll (host/write_all.h) is
// for the writers. Otherwise it returns what read(2) returns: the bytes read (fewer than
// asked is no error), 0 at the end of the file, or -1 with errno.
//
//   const ssize_t count = readSome(operations, fd, buffer, size);
//   if (count < 0) failWithErrno(errno, name);

#include <sys/types.h>

#include <cstddef>

#include "host/file_operations.h"

namespace zorbelix {

[[nodiscard]] ssize_t readSome(FileOperations& operations, int fd, void* buffer, std::size_t size);

}  // namespace zorbelix

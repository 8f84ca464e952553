#pragma once
// The one loop that writes a whole buffer to a descriptor, so that the rules for
// interrupted and full writes are in one place:
//   - a write interrupted by a signal (EINTR) is made again;
//   - a descriptor that takes nothing more for now (EAGAIN: a non-blocking printer, a FIFO,
//     a pipe) is waited for with poll, at most `patience` each time; nothing taken in
//     that time is ETIMEDOUT, and a signal that ends the wait (the program is asked to
//     end) is EINTR;
//   - a write that takes nothing is EIO.
// Returns 0 when all of `bytes` were written, else the errno that stopped it; what was
// written before stays written.
//
//   if (const int error = writeAll(fd, bytes)) failWithErrno(error, name);
//   writeAll(printerFd, page, std::chrono::seconds{5});  // ETIMEDOUT: the printer sleeps
//
// The form without FileOperations makes the system calls itself and is async-signal-safe.

#include <chrono>
#include <string_view>

#include "host/file_operations.h"

namespace zorbelix {

// No limit on the wait for a full descriptor.
inline constexpr std::chrono::milliseconds waitForever{-1};

[[nodiscard]] int writeAll(int fd, std::string_view bytes,
                           std::chrono::milliseconds patience = waitForever);
// The same through `operations` (a storage change, so that tests can fail any write).
[[nodiscard]] int writeAll(FileOperations& operations, int fd, std::string_view bytes,
                           std::chrono::milliseconds patience = waitForever);

}  // namespace zorbelix

/*
 * Makes the read again only on EINTR; any count, 0 included, or other error returns at once.
 */
#include "host/read_some.h"

#include <cerrno>

namespace zorbelix {

ssize_t readSome(FileOperations& operations, int fd, void* buffer, std::size_t size) {
    for (;;) {
        const ssize_t count = operations.read(fd, buffer, size);
        if (count >= 0 || errno != EINTR) return count;
    }
}

}  // namespace zorbelix

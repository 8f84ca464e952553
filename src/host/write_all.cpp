/*
 * Both writeAll forms share one loop, templated on the write call, so that the plain form makes no
 * virtual call and stays with async-signal-safe system calls.
 */
#include "host/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace zorbelix {

namespace {

template <typename Write>
int writeLoop(Write write, int fd, std::string_view bytes, std::chrono::milliseconds patience) {
    while (!bytes.empty()) {
        const ssize_t count = write(fd, bytes.data(), bytes.size());
        if (count > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
            continue;
        }
        // A write that takes nothing would repeat forever, so it ends the loop as EIO.
        if (count == 0) return EIO;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
        pollfd output{fd, POLLOUT, 0};
        // Patience holds for each wait, not for the whole buffer; waitForever's -1 makes poll wait
        // with no limit, and after POLLOUT the loop writes again, so an error on the descriptor
        // comes back from that write.
        const int ready = ::poll(&output, 1, static_cast<int>(patience.count()));
        if (ready == 0) return ETIMEDOUT;
        if (ready < 0) return errno;
    }
    return 0;
}

}  // namespace

int writeAll(int fd, std::string_view bytes, std::chrono::milliseconds patience) {
    return writeLoop(
        [](int to, const void* data, std::size_t size) { return ::write(to, data, size); }, fd,
        bytes, patience);
}

int writeAll(FileOperations& operations, int fd, std::string_view bytes,
             std::chrono::milliseconds patience) {
    return writeLoop([&operations](int to, const void* data,
                                   std::size_t size) { return operations.write(to, data, size); },
                     fd, bytes, patience);
}

}  // namespace zorbelix

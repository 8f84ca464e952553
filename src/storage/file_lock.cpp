/*
 * Tries a non-blocking flock again every 10 ms until it succeeds or the deadline passes.
 */
#include "storage/file_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <thread>

namespace zorbelix {

bool lockExclusively(FileOperations& operations, int fd, std::chrono::milliseconds patience) {
    constexpr std::chrono::milliseconds retry{10};
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (operations.flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        // An interrupted call is retried at once, without sleeping.
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return true;
        // The deadline is checked only after a failed try, so a patience of zero still tries once.
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(retry);
    }
}

}  // namespace zorbelix

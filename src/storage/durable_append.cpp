#include "storage/durable_append.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/program_failure.h"

namespace zorbelix {

namespace {

// Writes all of `bytes`; returns 0 or the errno of the write that failed.
int writeAll(FileOperations& operations, int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = operations.write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (count == 0) return EIO;
        done += static_cast<std::size_t>(count);
    }
    return 0;
}

}  // namespace

void appendDurably(const std::filesystem::path& path, std::string_view bytes,
                   FileOperations& operations) {
    const int fd = operations.open(path, O_WRONLY | O_APPEND | O_CLOEXEC, 0);
    if (fd < 0) failWithErrno(errno, path.native());
    struct ::stat info {};
    if (operations.fstat(fd, &info) != 0) {
        const int error = errno;
        operations.close(fd);
        failWithErrno(error, path.native());
    }
    int error = writeAll(operations, fd, bytes);
    // A failed fsync may have dropped the written pages; the cut below makes the file's
    // length the old one whatever reached the disk.
    if (error == 0 && operations.fsync(fd) != 0) error = errno;
    if (error != 0 && S_ISREG(info.st_mode)) {
        if (operations.ftruncate(fd, info.st_size) == 0) operations.fsync(fd);
    }
    // Once synced the bytes are on the disk: a failing close changes nothing of that.
    operations.close(fd);
    if (error != 0) failWithErrno(error, path.native());
}

}  // namespace zorbelix

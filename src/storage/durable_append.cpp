#include "storage/durable_append.h"

#include <fcntl.h>

#include <cerrno>

#include "host/file_descriptor.h"
#include "host/write_all.h"
#include "platform/program_failure.h"

namespace zorbelix {

void appendDurably(const std::filesystem::path& path, std::string_view bytes,
                   FileOperations& operations) {
    FileDescriptor file(operations.open(path, O_WRONLY | O_APPEND | O_CLOEXEC, 0), operations);
    if (!file.isOpen()) failWithErrno(errno, path.native());
    const int fd = file.get();
    struct ::stat info {};
    if (operations.fstat(fd, &info) != 0) failWithErrno(errno, path.native());
    int error = writeAll(operations, fd, bytes);
    // A failed fsync may have dropped the written pages; the cut below makes the file's
    // length the old one whatever reached the disk.
    if (error == 0 && operations.fsync(fd) != 0) error = errno;
    if (error != 0 && S_ISREG(info.st_mode)) {
        if (operations.ftruncate(fd, info.st_size) == 0) operations.fsync(fd);
    }
    // Once synced the bytes are on the disk: a failing close changes nothing of that.
    file.close();
    if (error != 0) failWithErrno(error, path.native());
}

}  // namespace zorbelix

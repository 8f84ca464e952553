#include "storage/temporary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "host/file_descriptor.h"
#include "platform/program_failure.h"
#include "storage/file_lock.h"

namespace zorbelix {

namespace fs = std::filesystem;

namespace {

constexpr int claimAttempts = 100;

// Whether `path` names the file open as `fd`.
bool namesOpenFile(FileOperations& operations, const fs::path& path, int fd) {
    struct ::stat named {};
    struct ::stat open {};
    return operations.stat(path, &named) == 0 && operations.fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

enum class Leftover { Gone, InUse };

// Removes what `path` names unless another copy holds it: only the holder of the lock on
// the file the name stands for ever removes it, so a copy never removes another's.
Leftover removeUnlessHeld(FileOperations& operations, const fs::path& path,
                          std::chrono::milliseconds patience) {
    FileDescriptor file(operations.open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0),
                        operations);
    if (!file.isOpen()) {
        // A symbolic link under our name: never followed, only removed.
        if (errno == ELOOP) operations.unlink(path);
        return Leftover::Gone;
    }
    if (!lockExclusively(operations, file.get(), patience)) {
        file.close();
        return Leftover::InUse;
    }
    // Removed while the lock is held: the descriptor closes (and lets the lock go) after.
    if (namesOpenFile(operations, path, file.get())) operations.unlink(path);
    file.close();
    return Leftover::Gone;
}

}  // namespace

Expected<std::unique_ptr<TemporaryFileClaim>, FileRefusal> TemporaryFileClaim::claim(
    Disk& disk, std::chrono::milliseconds patience) {
    FileOperations& operations = disk.fileOperations();
    const fs::path path = disk.resolve(temporaryFileName);
    const FileRefusal inUse{FileRefusal::InUse, std::string(temporaryFileName)};
    for (int attempt = 0; attempt < claimAttempts; ++attempt) {
        FileDescriptor file(
            operations.open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666),
            operations);
        if (!file.isOpen()) {
            if (errno != EEXIST) failWithErrno(errno, temporaryFileName);
            if (removeUnlessHeld(operations, path, patience) == Leftover::InUse)
                return unexpected(inUse);
            continue;
        }
        // Another copy may have taken the new file for a leftover between the creation
        // and the lock; it then removes it, and this copy starts again.
        if (lockExclusively(operations, file.get(), std::chrono::milliseconds{0}) &&
            namesOpenFile(operations, path, file.get()))
            return std::unique_ptr<TemporaryFileClaim>(
                new TemporaryFileClaim(operations, path, std::move(file)));
        file.close();
    }
    return unexpected(inUse);
}

TemporaryFileClaim::~TemporaryFileClaim() {
    const int saved = errno;
    release();
    errno = saved;
}

void TemporaryFileClaim::release() {
    if (!file_.isOpen()) return;
    if (namesOpenFile(operations_, path_, file_.get())) operations_.unlink(path_);
    file_.close();
}

void removeTemporaryFile(Disk& disk) {
    try {
        removeUnlessHeld(disk.fileOperations(), disk.resolve(temporaryFileName),
                         std::chrono::milliseconds{0});
    } catch (const std::exception&) {
        // Nowhere to remove it from.
    }
}

}  // namespace zorbelix

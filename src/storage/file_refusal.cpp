/*
 * Turns refusal reasons into the commands' words, and opens a file for reading as a value or a
 * refusal. Opening goes through three steps: open without blocking, then fstat the descriptor,
 * then test its type and size. Expected open errors and failed tests become FileRefusal values;
 * any other error becomes ProgramFailure naming the path.
 */
#include "storage/file_refusal.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/disk.h"
#include "platform/program_failure.h"

namespace zorbelix {

std::string_view reasonText(FileRefusal::Reason reason) {
    switch (reason) {
        case FileRefusal::Missing:
            return "no such history file";
        case FileRefusal::InUse:
            return "in use by another copy of the program";
        case FileRefusal::ChangedOnDisk:
            return "changed on the disk meanwhile";
        case FileRefusal::NotAHistory:
            return "not a regular file";
        case FileRefusal::TooLarge:
            return "too large (limit 64 MiB)";
        case FileRefusal::Unreadable:
            return "cannot be read";
    }
    // Reached only for a value outside the enumeration.
    return "refused";
}

Expected<ReadableFile, FileRefusal> openReadableFile(const std::filesystem::path& path,
                                                     std::string name, FileOperations& operations) {
    // The lambda moves name into the refusal; each path calls it at most once.
    const auto refused = [&name](FileRefusal::Reason reason) {
        return unexpected(FileRefusal{reason, std::move(name)});
    };
    // O_NONBLOCK: a FIFO opens at once and is refused below, instead of hanging.
    ReadableFile opened{
        FileDescriptor(operations.open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0), operations)};
    if (!opened.file.isOpen()) {
        // These tests read errno straight after the failed open, before any other call can change
        // it.
        if (errno == ENOENT) return refused(FileRefusal::Missing);
        if (errno == EACCES || errno == EPERM) return refused(FileRefusal::Unreadable);
        if (errno == ENXIO) return refused(FileRefusal::NotAHistory);  // a socket
        // Other open errors, such as EMFILE or EIO, end the program instead of being refused.
        failWithErrno(errno, path.native());
    }
    if (operations.fstat(opened.file.get(), &opened.info) != 0) failWithErrno(errno, path.native());
    // Testing the descriptor rather than the path checks the very file that was opened.
    if (!S_ISREG(opened.info.st_mode)) return refused(FileRefusal::NotAHistory);
    // The size limit applies only to regular files, since other kinds are refused just above.
    if (opened.info.st_size > largestReadableFileBytes) return refused(FileRefusal::TooLarge);
    return opened;
}

}  // namespace zorbelix

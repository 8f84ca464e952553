/*
 * Implements Disk by resolving names against the working directory with the disk_names functions,
 * and by sending every open, fstat and unlink through the FileOperations it was given. Files it
 * opens are handed the shared openFiles_ counter, which openFileCount reads. Errors become
 * ProgramFailure through failWithErrno, with the name the program gave as the place.
 */
#include "platform/disk.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/program_failure.h"

namespace zorbelix {

namespace fs = std::filesystem;

Disk::Disk(fs::path workingDirectory, FileOperations& operations)
    : workingDirectory_(std::move(workingDirectory)), operations_(&operations) {}

fs::path Disk::resolve(std::string_view name) const {
    return resolveDiskName(workingDirectory_, name);
}

bool Disk::exists(std::string_view name) const {
    std::error_code error;
    return fs::exists(resolve(name), error);
}

std::optional<fs::path> Disk::driveDirectory(std::string_view drive) const {
    return zorbelix::driveDirectory(workingDirectory_, drive);
}

std::optional<std::vector<std::string>> Disk::matchingNames(std::string_view pattern) const {
    return matchingDiskNames(workingDirectory_, pattern);
}

// Both refusals throw the same BadFileMode; a file of exactly largestReadableFileBytes is
// accepted.
void checkReadableFile(const struct ::stat& info, std::string_view place) {
    if (!S_ISREG(info.st_mode) || info.st_size > largestReadableFileBytes)
        throw ProgramFailure(Failure::BadFileMode, std::string(place));
}

InputFile Disk::openForInput(std::string_view name) {
    std::optional<InputFile> file = openIfPresent(name);
    // ENOENT gives the FileNotFound the header promises.
    if (!file) failWithErrno(ENOENT, name);
    return std::move(*file);
}

std::optional<InputFile> Disk::openIfPresent(std::string_view name) {
    const fs::path path = resolve(name);
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer (and is refused
    // below); on a regular file it changes nothing.
    FileDescriptor file(operations_->open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0),
                        *operations_);
    if (!file.isOpen()) {
        // Only a missing file gives nothing; any other open failure throws, and so does a failed
        // fstat.
        if (errno == ENOENT) return std::nullopt;
        failWithErrno(errno, name);
    }
    struct stat status {};
    if (operations_->fstat(file.get(), &status) != 0) failWithErrno(errno, name);
    checkReadableFile(status, name);
    return InputFile(*operations_, std::move(file), std::string(name), openFiles_);
}

OutputFile Disk::openOutput(std::string_view name, int flags) {
    // Mode 0666, reduced by the process umask as usual, for a file this call creates.
    FileDescriptor file(
        operations_->open(resolve(name), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666),
        *operations_);
    if (!file.isOpen()) failWithErrno(errno, name);
    return OutputFile(*operations_, std::move(file), std::string(name), openFiles_);
}

// O_TRUNC empties an existing file when it is opened.
OutputFile Disk::openForOutput(std::string_view name) { return openOutput(name, O_TRUNC); }

// O_APPEND makes every write go to the current end of the file.
OutputFile Disk::openForAppend(std::string_view name) { return openOutput(name, O_APPEND); }

void Disk::deleteFile(std::string_view name) {
    if (operations_->unlink(resolve(name)) != 0) failWithErrno(errno, name);
}

}  // namespace zorbelix

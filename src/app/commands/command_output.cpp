#include "app/commands/command_output.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <thread>

#include "host/file_descriptor.h"
#include "host/write_all.h"
#include "platform/ascii_case.h"
#include "platform/disk_names.h"
#include "platform/program_failure.h"
#include "storage/atomic_replace.h"

namespace zorbelix {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

bool sameFile(const fs::path& a, const struct ::stat& b) {
    struct ::stat info {};
    return ::stat(a.c_str(), &info) == 0 && info.st_dev == b.st_dev && info.st_ino == b.st_ino;
}

// Whether `directory` is a drive: the working directory or the subdirectory of a drive
// letter (platform/disk_names.h).
bool isDriveDirectory(const fs::path& directory, const fs::path& workingDirectory) {
    std::error_code error;
    const fs::path here = fs::canonical(directory, error);
    if (error) return false;
    const fs::path drives = fs::canonical(workingDirectory, error);
    if (error) return false;
    if (here == drives) return true;
    const std::string letter = here.filename().string();
    return here.parent_path() == drives && letter.size() == 1 && isDriveLetter(letter[0]);
}

void refuseHistoryFiles(const fs::path& target, const Disk& disk, const fs::path& history) {
    const std::string extension = target.extension().string();
    fs::path directory = target.parent_path();
    if (directory.empty()) directory = ".";
    const bool historyName =
        (sameIgnoringCase(extension, ".STK") || sameIgnoringCase(extension, ".BAK")) &&
        isDriveDirectory(directory, disk.workingDirectory());
    struct ::stat info {};
    const bool sameAsHistory = ::stat(target.c_str(), &info) == 0 &&
                               (sameFile(history, info) || sameFile(backupPathOf(history), info));
    if (historyName || sameAsHistory)
        throw OutputRefused(target.string() +
                            ": a history file or its backup; -o never writes over one");
}

[[noreturn]] void notRegular(const fs::path& target) {
    throw OutputRefused(target.string() + ": not a regular file");
}

// Opens an existing `target` for writing without creating it or waiting for it; a FIFO
// that nobody reads yet is tried again for outputPatience. Nothing held, with errno, when
// it cannot be opened; refusals throw.
FileDescriptor openExisting(const fs::path& target) {
    const auto giveUp = Clock::now() + outputPatience;
    for (;;) {
        FileDescriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (file.isOpen() || errno != ENXIO) return file;
        struct ::stat info {};
        if (::stat(target.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode))
            notRegular(target);  // a socket, or a device with nothing behind it
        if (Clock::now() >= giveUp) throw ProgramFailure(Failure::DeviceTimeout, target.string());
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }
}

}  // namespace

void writeCommandOutput(const fs::path& target, std::string_view bytes, const Disk& disk,
                        const fs::path& history) {
    refuseHistoryFiles(target, disk, history);
    struct ::stat link {};
    const bool isLink = ::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    FileDescriptor file = openExisting(target);
    if (!file.isOpen()) {
        if (errno == EISDIR) notRegular(target);
        // A link to nothing would make its file wherever it points.
        if (errno != ENOENT || isLink) {
            if (errno == ENOENT) notRegular(target);
            failWithErrno(errno, target.string());
        }
        replaceFileAtomically(target, bytes, disk.fileOperations());
        return;
    }
    struct ::stat info {};
    if (::fstat(file.get(), &info) != 0) failWithErrno(errno, target.string());
    if (S_ISREG(info.st_mode)) {
        file.close();
        replaceFileAtomically(target, bytes, disk.fileOperations());
        return;
    }
    if (!S_ISCHR(info.st_mode) && !S_ISFIFO(info.st_mode)) notRegular(target);
    const int error = writeAll(file.get(), bytes, outputPatience);
    const int closeError = file.close();
    // Nothing taken in time, or a signal: the reader sleeps or the command is asked to end.
    if (error == ETIMEDOUT || error == EINTR)
        throw ProgramFailure(Failure::DeviceTimeout, target.string());
    if (error != 0) failWithErrno(error, target.string());
    if (closeError != 0) failWithErrno(closeError, target.string());
}

}  // namespace zorbelix

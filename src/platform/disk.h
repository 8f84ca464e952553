#pragma once
// Files with drive letters, on a real directory: opening, creating and deleting them by
// the names the program uses ("XYZ.STK", "B:XYZ.STK"; see platform/disk_names.h for how a
// name finds its file, platform/input_file.h and platform/output_file.h for reading and
// writing).
//
//   Disk disk{workingDirectory};             // the real file system
//   Disk faulty{workingDirectory, testOps};  // every file-system call through testOps
//
// Every call that opens, reads, writes, syncs, closes or deletes a file goes through the
// disk's FileOperations, and so do the files it opens; only looking names up does not.
// Open files close when their object goes away, so an operation abandoned by a function
// key leaves nothing open.
//
// Failures are ProgramFailure: FileNotFound, DiskNotReady, DiskFull, DiskWriteProtect,
// DeviceIoError, BadFileName (see failureFromErrno).

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/file_operations.h"
#include "platform/disk_names.h"
#include "platform/input_file.h"
#include "platform/output_file.h"

namespace zorbelix {

// The largest file the program reads as a history or hand-over file: far above any real
// history (a century of daily records is 2.4 MB), small enough to hold in memory.
inline constexpr long long largestReadableFileBytes = 64LL * 1024 * 1024;

// Refuses what cannot be a history or hand-over file: anything but a regular file
// (a directory, a FIFO, a device), or a file over largestReadableFileBytes. Throws
// ProgramFailure(BadFileMode, place).
//   struct stat info; fstat(fd, &info); checkReadableFile(info, "XYZ.STK");
void checkReadableFile(const struct ::stat& info, std::string_view place);

class Disk {
  public:
    explicit Disk(std::filesystem::path workingDirectory,
                  FileOperations& operations = realFileOperations());

    const std::filesystem::path& workingDirectory() const { return workingDirectory_; }
    // The calls this disk makes; code that works on a file by its path (an atomic
    // replacement, say) passes them on, so that the whole of a change goes through them.
    FileOperations& fileOperations() const { return *operations_; }

    // The path a name stands for (resolveDiskName). Throws DiskNotReady (missing drive
    // directory) or BadFileName.
    std::filesystem::path resolve(std::string_view name) const;
    bool exists(std::string_view name) const;  // throws like resolve()
    // The directory of a drive ("" or a drive letter): none when it is not a drive or is
    // not ready (driveDirectory of platform/disk_names.h).
    std::optional<std::filesystem::path> driveDirectory(std::string_view drive) const;

    // FileNotFound when missing; BadFileMode for what checkReadableFile refuses. Never
    // waits: a FIFO is opened without blocking and then refused.
    InputFile openForInput(std::string_view name);
    // openForInput, with nothing for a missing file.
    std::optional<InputFile> openIfPresent(std::string_view name);
    OutputFile openForOutput(std::string_view name);  // creates or empties
    OutputFile openForAppend(std::string_view name);  // creates when missing
    void deleteFile(std::string_view name);           // FileNotFound when missing

    // matchingDiskNames on this disk: the regular files matching "*.STK", "B:*.STK", ...
    // in their 8.3 shown form ("XYZ     .STK"), sorted, none an empty list; nothing when
    // the drive's directory is missing or cannot be read.
    std::optional<std::vector<std::string>> matchingNames(std::string_view pattern) const;

    // Files opened through this disk and not yet closed.
    int openFileCount() const { return *openFiles_; }

  private:
    // Opens for writing with O_TRUNC or O_APPEND added to the flags.
    OutputFile openOutput(std::string_view name, int flags);

    std::filesystem::path workingDirectory_;
    FileOperations* operations_;
    std::shared_ptr<int> openFiles_ = std::make_shared<int>(0);
};

}  // namespace zorbelix

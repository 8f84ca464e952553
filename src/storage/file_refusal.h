#pragma once
// Why the program did not use a file it works on, for the outcomes it expects now and
// then: they are returned as values (platform/expected.h), never thrown; the operation
// says so on its screen and nothing is changed. Failures that end the program stay
// ProgramFailure.
//
//   Expected<HistoryChange, FileRefusal> change = HistoryChange::open(disk, name);
//   if (!change && change.error().reason == FileRefusal::InUse)
//       refuseFileInUse(machine, change.error().file);   // "FILE IN USE BY ANOTHER COPY (XYZ.STK)"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "host/file_descriptor.h"
#include "host/file_operations.h"
#include "platform/expected.h"

namespace zorbelix {

struct FileRefusal {
    enum Reason {
        Missing,        // the history file does not exist (any more)
        InUse,          // another copy of the program holds it (storage/file_lock.h)
        ChangedOnDisk,  // someone else changed it after this change read it
        NotAHistory,    // not a regular file: a directory, a FIFO, a device, a socket
        TooLarge,       // a regular file over largestReadableFileBytes (platform/disk.h)
        Unreadable,     // the program may not read it (its permissions)
    };
    Reason reason;
    // The file, as the program names it: "XYZ.STK", "b:XYZ.STK", "STK.TMP".
    std::string file;
};

// The reason in the commands' words, after the file's name: "no such history file",
// "in use by another copy of the program", "changed on the disk meanwhile", "not a regular
// file", "too large (limit 64 MiB)", "cannot be read".
std::string_view reasonText(FileRefusal::Reason reason);

// A file open for reading, with its status when opened.
struct ReadableFile {
    FileDescriptor file;
    struct ::stat info {};
};

// The file at `path` opened for reading without waiting (a FIFO opens at once and is
// refused), or why it cannot be read as a whole file the program holds: Missing,
// Unreadable (its permissions), NotAHistory (not a regular file), TooLarge (over
// largestReadableFileBytes); the refusal names it `name`. Other failures are
// ProgramFailure naming `path`.
//   Expected<ReadableFile, FileRefusal> opened = openReadableFile(path, "XYZ.STK", operations);
Expected<ReadableFile, FileRefusal> openReadableFile(const std::filesystem::path& path,
                                                     std::string name, FileOperations& operations);

}  // namespace zorbelix

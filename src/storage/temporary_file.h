#pragma once
// "STK.TMP": the file in the current directory that marks a change in progress: it exists,
// empty and locked, while modify, insert or delete changes a history file. Nothing is
// written into it and nothing reads it: the history file is replaced from memory
// (HistoryChange), so whatever another program puts under that name is never installed.
//
//   auto temporary = TemporaryFileClaim::claim(disk);  // created, locked: ours until it
//                                                      // goes away; or refused: in use
//   ...                                   // replace the history file
//   // out of scope: STK.TMP removed
//
// Two copies of the program in one directory take turns with it (storage/file_lock.h).
// It is created exclusively and never through a symbolic link: a link planted under the
// name is removed, its target untouched.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

#include "host/file_descriptor.h"
#include "platform/disk.h"
#include "platform/expected.h"
#include "storage/file_lock.h"
#include "storage/file_refusal.h"

namespace zorbelix {

inline constexpr std::string_view temporaryFileName = "STK.TMP";

class TemporaryFileClaim {
  public:
    // Creates "STK.TMP" (O_CREAT | O_EXCL | O_NOFOLLOW) and locks it. A leftover that no
    // copy holds (a killed run's) is removed first; one another copy holds all of
    // `patience` (or a name that cannot be taken, such as a directory) is refused: InUse
    // "STK.TMP". Other failures are ProgramFailure.
    static Expected<std::unique_ptr<TemporaryFileClaim>, FileRefusal> claim(
        Disk& disk, std::chrono::milliseconds patience = lockPatience);
    // release(), unless done.
    ~TemporaryFileClaim();
    TemporaryFileClaim(const TemporaryFileClaim&) = delete;
    TemporaryFileClaim& operator=(const TemporaryFileClaim&) = delete;

    // Removes "STK.TMP" (when it is still the file this claim made) and lets it go; once.
    void release();

  private:
    TemporaryFileClaim(FileOperations& operations, std::filesystem::path path, FileDescriptor file)
        : operations_(operations), path_(std::move(path)), file_(std::move(file)) {}
    FileOperations& operations_;
    std::filesystem::path path_;
    FileDescriptor file_;  // open and locked while the claim holds the file
};

// Removes "STK.TMP" from the current directory when no copy of the program holds it (a
// killed run's leftover); failures are ignored.
void removeTemporaryFile(Disk& disk);

}  // namespace zorbelix

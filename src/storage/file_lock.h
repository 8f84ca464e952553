#pragma once
// Two copies of the program in one working directory take turns: whoever changes a
// history file or uses "STK.TMP" holds an advisory lock (flock) on it for the whole change.
// A copy that finds the lock taken waits a moment (a change on the disk takes
// milliseconds); one held longer belongs to a copy waiting for its user, and the
// operation is refused with FileInUse instead of waiting.
//
//   if (!lockExclusively(operations, fd)) throw FileInUse{"XYZ.STK"};

#include <chrono>
#include <string>

#include "host/file_operations.h"
#include "platform/program_control.h"

namespace zorbelix {

// How long a copy waits for another one's lock before it gives up.
inline constexpr std::chrono::milliseconds lockPatience{1000};

// Takes the exclusive lock on `fd`, trying again until `patience` has passed. False when
// another holder kept it all that time; a failure other than a lock held elsewhere
// (ENOLCK, say, where the file system keeps no locks) counts as locked, as the program
// worked before there were locks.
bool lockExclusively(FileOperations& operations, int fd,
                     std::chrono::milliseconds patience = lockPatience);

// The file `name` is locked by another copy of the program (or another program that
// locks it): the operation that wanted it is refused, nothing changed.
struct FileInUse : ControlTransfer {
    explicit FileInUse(std::string fileName) : name(std::move(fileName)) {}
    const char* what() const noexcept override { return "the file is in use by another copy"; }
    std::string name;
};

}  // namespace zorbelix

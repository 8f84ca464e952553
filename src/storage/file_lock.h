#pragma once
// Two copies of the program in one working directory take turns: whoever changes a
// history file or uses "STK.TMP" holds an advisory lock (flock) on it for the whole change.
// A copy that finds the lock taken waits a moment (a change on the disk takes
// milliseconds); one held longer belongs to a copy waiting for its user, and the
// operation is refused (FileRefusal::InUse, storage/file_refusal.h) instead of waiting.
//
//   if (!lockExclusively(operations, fd)) return unexpected(FileRefusal{FileRefusal::InUse, name});

#include <chrono>

#include "host/file_operations.h"

namespace zorbelix {

// How long a copy waits for another one's lock before it gives up.
inline constexpr std::chrono::milliseconds lockPatience{1000};

// Takes the exclusive lock on `fd`, trying again until `patience` has passed. False when
// another holder kept it all that time; a failure other than a lock held elsewhere
// (ENOLCK, say, where the file system keeps no locks) counts as locked, as the program
// worked before there were locks.
bool lockExclusively(FileOperations& operations, int fd,
                     std::chrono::milliseconds patience = lockPatience);

}  // namespace zorbelix

#pragma once
// The history file a command names: NAME (with or without its ".STK") on the drive of
// --drive, by the program's name rule (storage/history_name.h) and drive rule (the working
// directory is the current drive, drive B: its subdirectory B).
//
//   commandHistory("xyz.stk", "b", disk) -> b:xyz, the file "b:xyz.STK"
//   commandHistory(".x", "", disk)       -> UsageError ".x: a name cannot start with a point"

#include <stdexcept>
#include <string>

#include "platform/disk.h"
#include "storage/history_name.h"

namespace zorbelix {

// A command line that cannot be taken as it stands (exit status 2).
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The history file NAME (UTF-8, as the command line gives it) names on `drive` (empty, or
// one of A-D in either case, as the program's disk question takes it; a colon after the
// letter is allowed). UsageError, with the name rule's reason, for a name or drive the
// file-name question would refuse too.
HistoryName commandHistory(const std::string& name, const std::string& drive, const Disk& disk);

}  // namespace zorbelix

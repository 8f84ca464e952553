#pragma once
// The history file a command names: NAME (with or without its ".STK") on the drive of
// --drive, by the program's drive rule (the working directory is the current drive,
// drive B: its subdirectory B).
//
//   commandHistory("xyz.stk", "b") -> CurrentFile{dataDrive "b", stockName "xyz",
//                                                 currentFileName "b:xyz"}

#include <stdexcept>
#include <string>

#include "storage/current_file.h"

namespace zorbelix {

// A command line that cannot be taken as it stands (exit status 2).
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The file NAME names on `drive` (empty, or one of A-D in either case, as the program's
// disk question takes it; a colon after the letter is allowed). A name ending in ".STK"
// (any case) names that file. UsageError for another drive, an empty name, or a name
// that with its drive is longer than the program's file-name question takes (20).
CurrentFile commandHistory(const std::string& name, const std::string& drive);

}  // namespace zorbelix

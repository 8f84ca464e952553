#pragma once
// ZORBELIX.INF, the hand-over file in the current directory: its first line is the data
// drive (the empty line for the current drive), as anything reading its first line
// expects. While a companion program runs in place of the main program, a second line
// names the history file in use with its ".STK", so that the companion shows it and the
// main program, started again, opens it at the main menu. A second line of anything else
// (another program's text) names no file.
//
//   writeHandOverFile(disk, "B", "XYZ")  -> "B\r\nXYZ.STK\r\n"
//   readHandOverFile(disk)               -> {"B", "XYZ"}

#include <optional>
#include <string>
#include <string_view>

#include "platform/disk.h"

namespace zorbelix {

struct HandOver {
    std::string drive;        // the first line
    std::string historyName;  // the second line without ".STK"; empty when none
};

// The hand-over file's lines, or nothing when it is missing, empty or unreadable (also
// when it is no regular file). (An empty first line is a line: it names the current drive.)
std::optional<HandOver> readHandOverFile(Disk& disk);

// Replaces the hand-over file atomically with `drive`, and `historyName` with ".STK" on a
// second line when it is not empty; a link of that name is replaced, never written through. A
// current directory that cannot take it (write-protected, full) is no failure: false.
bool writeHandOverFile(Disk& disk, std::string_view drive, std::string_view historyName = {});

}  // namespace zorbelix

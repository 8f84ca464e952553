#pragma once
// The lines the commands print about a failure, safe for the user's terminal: every text
// from outside (a file name, a cell) escaped (platform/message_text.h), and a file refused
// as a history said as what it is.
//
//   failureText(ProgramFailure(Failure::BadFileMode, "/data/XYZ.STK"))
//     -> "/data/XYZ.STK: not a regular file"   (a FIFO, a socket, a directory there)
//     -> "/data/XYZ.STK: too large (70000000 bytes, limit 64 MiB)"

#include <string>

#include "platform/disk.h"
#include "platform/program_failure.h"
#include "storage/file_refusal.h"

namespace zorbelix {

// "Disk Full (XYZ.STK)", or for BadFileMode naming a path that is there, what it is.
std::string failureText(const ProgramFailure& failure);

// The file (UTF-8, escaped) and the reason: "B:XYZ.STK: no such history file"; what is
// no history on `disk` as failureText says it ("/data/XYZ.STK: not a regular file").
std::string refusalText(const FileRefusal& refusal, const Disk& disk);

}  // namespace zorbelix

#pragma once
// What killed commands leave beside a history: the temporaries of a replacement that never
// reached its rename (".zorbelix-XXXXXX.tmp", as big as the history, or a second name of
// it). Every command removes those of its history's directory that no process holds
// (removeLeftoverReplacements), as the program's file choice does.
//
//   removeLeftovers(disk, commandHistory("XYZ", "b"));  // in B/

#include "platform/disk.h"
#include "storage/current_file.h"

namespace zorbelix {

// Failures (a drive that is not ready) are left for the command's own reading to report.
void removeLeftovers(const Disk& disk, const CurrentFile& file);

}  // namespace zorbelix

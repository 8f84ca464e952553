#pragma once
// What killed commands leave beside a history: the temporaries of a replacement that never
// reached its rename (".zorbelix-XXXXXX.tmp", as big as the history, or a second name of
// it). Every command removes those of its history's directory that no process holds
// (removeLeftoverReplacements), as the program's file choice does.
//
//   removeLeftovers(disk, commandHistory("XYZ", "b", disk));  // in B/

#include "platform/disk.h"
#include "storage/history_name.h"

namespace zorbelix {

// Failures (a drive that is not ready) are left for the command's own reading to report.
void removeLeftovers(const Disk& disk, const HistoryName& history);

}  // namespace zorbelix

#pragma once
// F9, delete: the record of a given number is removed from the history file at once, with
// no confirmation.

#include "maintenance/follow_up.h"
#include "platform/machine.h"
#include "storage/open_history.h"

namespace zorbelix {

// Asks "INPUT THE RECORD NUMBER TO DELETE " (row 12, column 18); 0 or Enter changes
// nothing. Then the content without that line comes back pending (changeHistory).
// {HistoryMissing} when the file is gone. Does nothing (Nothing) when no history file is
// in use; else SortAndReload, after a cancel too.
FileChange deleteRecord(Machine& machine, const OpenHistory& history);

}  // namespace zorbelix

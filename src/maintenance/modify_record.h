#pragma once
// F2, modify: one record of the history file, named by its number, is typed again over
// its own slot texts.

#include "maintenance/follow_up.h"
#include "platform/machine.h"
#include "storage/open_history.h"

namespace zorbelix {

// Asks "INPUT THE RECORD NUMBER TO MODIFY " (row 12, column 18); 0 or Enter changes
// nothing. Otherwise the file is locked and read, "STK.TMP" created, and the new content -
// the record replaced by what the form returns (its defaults are the record's six slot
// texts as stored) - comes back pending for the caller to sort and
// write (changeHistory). A function key pressed while the number or the form waits
// abandons the change: the history file stays as it was and "STK.TMP" is removed.
// {HistoryMissing} when the file is gone. Does nothing (Nothing) when no history file is
// in use or another copy holds the file; else SortAndReload, after a cancel too.
FileChange modifyRecord(Machine& machine, const OpenHistory& history);

}  // namespace zorbelix

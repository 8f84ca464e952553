#pragma once
// F7, insert: a new record typed on the entry form goes after a record named by its
// number; the date sort that follows then puts it in its date's place, behind the records
// of the same date numbered up to that number.

#include "maintenance/follow_up.h"
#include "platform/machine.h"
#include "storage/open_history.h"

namespace zorbelix {

// Asks "INPUT THE RECORD NUMBER INSERT AFTER " (row 12, column 17); 0 or Enter changes
// nothing. The form's defaults are "__/__/__ " (cut to 8 by the form) and "________".
// A file of any length takes the record, also one longer than the 1301 lines the table
// holds (the number names a line of the file, askRecordNumber). A function key pressed while the
// number or the form waits abandons the insert with the history file as it was and "STK.TMP"
// removed. The new content comes back pending (changeHistory). {HistoryMissing} when the file is
// gone. Does nothing when no history file is in use or another copy holds the file.
// SortAndReload once a number was asked (after a cancel too), else Nothing.
FileChange insertRecord(Machine& machine, const OpenHistory& history);

}  // namespace zorbelix

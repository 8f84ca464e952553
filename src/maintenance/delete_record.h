#pragma once
// F9, delete: the record of a given number is removed from the history file at once, with
// no confirmation.

namespace zorbelix {

struct Program;

// Asks "INPUT THE RECORD NUMBER TO DELETE " (row 12, column 18); 0 or Enter changes
// nothing. Then the file is copied to "STK.TMP" without that line, copied back, sorted and
// reloaded (finishFileChange). HistoryFileMissing when the file is gone. Does nothing when
// no history file is in use.
void deleteRecord(Program& program);

}  // namespace zorbelix

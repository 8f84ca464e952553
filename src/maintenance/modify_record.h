#pragma once
// F2, modify: one record of the history file, named by its number, is typed again over
// its own slot texts.

namespace zorbelix {

struct Program;

// Asks "INPUT THE RECORD NUMBER TO MODIFY " (row 12, column 18); 0 or Enter changes
// nothing. Otherwise the file is copied to "STK.TMP" with the record replaced by what the
// form returns (its defaults are the record's six slot texts as stored), "STK.TMP" is
// copied back, and finishFileChange sorts and reloads. A function key pressed while the
// number or the form waits abandons the change: the history file stays as it was and
// "STK.TMP" is removed. HistoryFileMissing when the file is gone. Does nothing when no
// history file is in use.
void modifyRecord(Program& program);

}  // namespace zorbelix

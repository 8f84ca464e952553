#pragma once
// F1, append: records typed on the entry form go to the end of the history file, each on
// disk (flushed and synced) before the next question; the caller then sorts the file by
// date and loads it again. A record dated before others goes straight to its date place
// (the file sorted and replaced once, HistoryChange::appendLine), so the closing sort has
// nothing left to write.

#include "maintenance/follow_up.h"
#include "platform/machine.h"
#include "storage/open_history.h"

namespace zorbelix {

// The form starts with today's date as MM/DD/YY and "________" in the five value fields,
// afresh for every record. The first record written to a file that holds only the
// placeholder line of a new file replaces that line. recordCount follows the number of
// records in the file, so the banner shows the total as it rises, up to the 1301 the
// reload will hold (linesNotHeld counts the rest). "APPEND MORE DATA ? [Y/N]: " on row
// 23: Y or y for another record; N, n or Enter ends. A file of any length takes more
// records: the file grows, and the table holds its newest 1301 after the reload. Another copy
// holding the file: a message says so and the operation ends. Does nothing when no history file is
// in use. Returns SortAndReload once a record was written (with the closing change pending), else
// Nothing.
FileChange appendRecords(Machine& machine, const OpenHistory& history);

}  // namespace zorbelix

#pragma once
// F1, append: records typed on the entry form go to the end of the history file, each on
// disk (flushed and synced) before the next question; then the file is sorted by date and
// loaded again.

namespace zorbelix {

struct Program;

// The form starts with today's date as MM/DD/YY and "________" in the five value fields,
// afresh for every record. The first record written to a file that holds only the
// placeholder line of a new file replaces that line. recordCount follows the number of
// records in the file, so the banner shows the total as it rises. "APPEND MORE DATA ?
// [Y/N]: " on row 23: Y or y for another record; N, n or Enter ends with
// finishFileChange; anything else asks again. A file already holding the 1301 records the
// table can take gets no more: a message says so and the operation ends. Does nothing when
// no history file is in use. Returns when done (the caller draws the main menu).
void appendRecords(Program& program);

}  // namespace zorbelix

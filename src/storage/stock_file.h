#pragma once
// Making and loading a history file ("b:XYZ.STK").

#include <string_view>

#include "platform/disk.h"
#include "platform/expected.h"
#include "storage/file_refusal.h"
#include "storage/history_name.h"
#include "storage/stock_table.h"

namespace zorbelix {

// Creates the history file with its placeholder line (63 blanks and CR LF), which loads
// as one record with every field 0, on the disk (synced with its directory) when this
// returns; a file made meanwhile by another copy is left as it is (createFileAtomically).
// Failures are ProgramFailure.
void createStockFile(Disk& disk, const HistoryName& name);

// What the next change of a loaded file would drop, because the change writes only what
// loads: bytes after a byte 26, and the part of a line past 63 characters.
struct LoadNotes {
    bool textAfterEndOfFile = false;
    bool linesOver63 = false;
};

// Reads the history file `name` on `disk` into `table`: the five value arrays are zeroed,
// then the records are placed right-aligned in file order (the last line in slot lastSlot). The
// date arrays below the records are left with whatever they held.
//
// A file of more than 1301 lines keeps its newest (last) 1301 lines in the table and
// recordCount is 1301; table.linesNotHeld says how many older lines of the file were
// left out (0 otherwise). The file itself is never changed.
//
// The file is read through disk.fileOperations().
//
// Returns what the next change would drop; refused as readHistoryFile refuses, the table
// left untouched. Any other failure (drive not ready, a read error) is ProgramFailure.
// Allocates nothing per record.
Expected<LoadNotes, FileRefusal> loadStockFile(const Disk& disk, const HistoryName& name,
                                               StockTable& table);

// The whole content of the history file `name`, read through disk.fileOperations(), or
// why it cannot be a history: Missing (no such file), NotAHistory (a directory, FIFO,
// device or socket; never waited on), TooLarge (over largestReadableFileBytes),
// Unreadable (its permissions). Other failures (drive not ready, a read error) are
// ProgramFailure.
//   Expected<std::string, FileRefusal> bytes = readHistoryFile(disk, name);
Expected<std::string, FileRefusal> readHistoryFile(const Disk& disk, const HistoryName& name);

// What loadStockFile does with the bytes it reads: the same table from the same bytes,
// for a change that has just written them (HistoryChange::commit).
void loadStockTable(std::string_view bytes, StockTable& table);

// Opens the history file for reading line by line (the printed listing, modify, insert,
// delete). A missing file is refused (Missing); other failures are ProgramFailure.
Expected<InputFile, FileRefusal> openHistoryFile(Disk& disk, const HistoryName& name);

}  // namespace zorbelix

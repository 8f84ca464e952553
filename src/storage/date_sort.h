#pragma once
// Putting the lines of the history file in date order: the pass-by-pass bubble sort
// whose pass numbers the user watches. The sort only reports each finished pass; the
// caller shows it.

#include <functional>
#include <string_view>

#include "platform/disk.h"
#include "storage/atomic_replace.h"
#include "storage/current_file.h"
#include "storage/line_stream.h"

namespace zorbelix {

// One sweep from `input` to `output`, holding two lines (each cut to its first 63
// characters): every neighbouring pair in the wrong order of dateOrderKey
// (storage/date_order.h: 01/01/00 after 12/31/99, undated lines first) is exchanged as
// the larger key is carried towards the end; equal keys are never exchanged (stable).
// Writes as many lines as it reads. Returns whether any exchange took place.
bool sortSweep(LineSource& input, LineSink& output);

// Told the number of each pass as it ends: 1, 2, 3, ...
using SortPassReport = std::function<void(int pass)>;

// Sorts the history file `file` names on `disk` by date: passes of two sweeps each until
// the second sweep of a pass exchanges nothing, reporting each pass as it ends (an empty
// report is allowed). Always at least one pass: an empty or already sorted file reports
// pass 1 only; five lines in falling date order take 3 passes, seven take 4.
//   sortStockFile(disk, file, [&](int pass) { showPass(pass); });
//
// The sweeps run between two scratch files held in memory (LineSlots; the history file is
// read once), and the history file is then replaced once with replaceFileAtomically, so
// it holds its old or its new content at every instant; when the sorted content equals
// the file's bytes nothing is written. Lines come out cut to 63 characters, ended with CR LF.
// "STK.TMP" does not exist afterwards. A missing history file throws HistoryFileMissing; other
// failures ProgramFailure, the history file unchanged.
void sortStockFile(Disk& disk, const CurrentFile& file, const SortPassReport& passDone,
                   FileOperations& operations = realFileOperations());

}  // namespace zorbelix

#pragma once
// The closing step of every change to the history file.

namespace zorbelix {

struct Program;

// Sorts the history file by date (sortStockFile) on its own screen: the banner with
// activityText "SORTING FILE - ", then after each pass "SORTING -- PASS NUMBER n" centred
// on row 14, each pass writing over the one before. A missing history file throws
// HistoryFileMissing after the banner.
//   five lines in falling date order: row 14 ends as "SORTING -- PASS NUMBER  3" (column 28)
void sortStockFileShowingPasses(Program& program);

// sortStockFileShowingPasses, then the file is loaded again (reloadStockFile, "INITIALIZING
// " and the name, under the sort's banner). Returns; the caller's menu loop draws the main
// menu. Runs after a cancelled modify, insert or delete too.
void finishFileChange(Program& program);

}  // namespace zorbelix

#pragma once
// The closing step of every change to the history file.

namespace zorbelix {

struct Program;

// Sorts the history file by date (sortStockFile, with its banner and pass messages), then
// loads it again (reloadStockFile, "INITIALIZING " and the name). Returns; the caller's
// menu loop draws the main menu. Runs after a cancelled modify, insert or delete too.
void finishFileChange(Program& program);

}  // namespace zorbelix

#pragma once
// Choosing and loading the history file: the data drive (asked once per run, or taken
// from the hand-over file), the listing of history files on it, the file-name question,
// the missing-file dialogue, and the load.

#include <string_view>

#include "app/hand_over_file.h"
#include "app/program.h"

namespace zorbelix {

// The start-up selection and F5. Returns once a file is loaded (the caller then draws the
// main menu); an empty file name throws EndProgram (files closed, screen as it is, the
// hand-over file kept). While its questions wait, the main-menu keys that work on a
// history file (F1, F2, F3, F4, F7, F9) are switched off, so they cannot act on the
// blank name; F5, F6, F8 and F10 stay live.
void selectStockFile(Program& program);

// Loads the history file in use again ("INITIALIZING " and the name on row 12), running the
// missing-file dialogue when it is missing; returns once loaded (the caller draws the
// main menu). All function keys are off from its start until the main menu.
void reloadStockFile(Program& program);
// The same screen, the table loaded from `bytes`: what a change has just written to the
// file (the file is not read again).
void reloadStockFileFrom(Program& program, std::string_view bytes);
// The same screen, with `table`: those bytes read already, while the disk took them.
void reloadStockFileFrom(Program& program, const StockTable& table);

// The start after a companion program: the history file it handed back (the second
// line of the hand-over file, app/hand_over_file.h) on its drive is loaded as if its name
// had been typed, and the hand-over file keeps the drive alone. A name the question would
// refuse, or a drive that cannot be used, gets the selection as at any start; a file that
// cannot be loaded, what reloadStockFile does. Returns once a file is loaded.
void openHandedOverFile(Program& program, const HandOver& handOver);

// "STOCK FILE ... DOES NOT EXIST" and the create question: Y creates and loads the file,
// N runs selectStockFile; returns once a file is loaded.
void runMissingFileDialogue(Program& program);

}  // namespace zorbelix

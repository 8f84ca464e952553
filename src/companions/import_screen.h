#pragma once
// ZORBELXI, the import screen: the CSV files on the data drive listed, one taken by its
// number or name, what importing it into the history file in use would do, and on Y the
// import itself - the one of `zorbelix import` (`runImport`: read, merge, the backup, one
// atomic replacement) - and its summary.
//
//   row 7      "CSV FILES ON THE DATA DRIVE (A:)"
//   rows 9-20  up to 24 of them in two columns, the chosen one marked ">" and shown reversed;
//              Up, Down, PgUp, PgDn, Home and End choose, Enter takes it
//   then       the preview of `zorbelix import --dry-run` (exchange/import_preview.h): the
//              summary, the columns read and the choices made (the date order, the decimal
//              mark), the rows that would be skipped, and the history's first and last
//              lines as they would be written; "IMPORT PRICES.CSV INTO XYZ.STK ? [Y/N]" -
//              Y imports, N goes back to the list
//   a CSV that cannot be imported: its "FILE:LINE: reason" and "NOTHING WAS IMPORTED"
//   after an import: its summary ("250 rows read, 248 lines added, ...")
// Esc or F10 leaves at any moment but the import itself.

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/import_file.h"
#include "platform/machine.h"
#include "storage/current_file.h"

namespace zorbelix {

// The CSV files of `directory` (regular files named *.csv in any case, hidden ones left
// out), sorted by name.
std::vector<std::string> csvFilesIn(const std::filesystem::path& directory);

// The import Y makes: the one of `zorbelix import` (importIntoHistory of the app's import
// command), handed in by the program that runs the screen.
using ImportRun = Expected<ImportSummary, ImportRefusal> (*)(Disk& disk,
                                                             const std::filesystem::path& csv,
                                                             const std::filesystem::path& history,
                                                             const ImportOptions& options);

// The import screen on `file` until it is left (Esc or F10, or a key after the summary of
// an import). Without a history file in use it says so and waits for a key.
void runImportScreen(Machine& machine, const CurrentFile& file, ImportRun runImport);

}  // namespace zorbelix

#pragma once
// ZORBELXI, the import screen: the CSV files on the data drive listed, one taken by its
// number or name, what importing it into the history file in use would do, and on Y the
// import itself - the one of `zorbelix import` (exchange/import_file.h: read, merge, the
// backup, one atomic replacement) - and its summary.
//
//   row 7      "CSV FILES ON THE DATA DRIVE (A:)"
//   rows 9-20  up to 24 of them in two columns, the chosen one marked ">" and shown reversed;
//              Up, Down, PgUp, PgDn, Home and End choose, Enter takes it
//   then       the preview: rows read, lines added and replaced, lines in the file
//              afterwards, the first and last imported lines as they would be written;
//              "IMPORT PRICES.CSV INTO XYZ.STK ? [Y/N]" - Y imports, N goes back to the list
//   a CSV that cannot be imported: its "FILE:LINE: reason" and "NOTHING WAS IMPORTED"
//   after an import: its summary ("250 rows read, 248 lines added, ...")
// Esc or F10 leaves at any moment but the import itself.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "storage/current_file.h"

namespace zorbelix {

// The CSV files of `directory` (regular files named *.csv in any case, hidden ones left
// out), sorted by name.
std::vector<std::string> csvFilesIn(const std::filesystem::path& directory);

// What importing a CSV into a history would do, worked out without writing anything.
struct ImportPreview {
    std::string problem;  // "FILE:LINE: reason" when the CSV cannot be imported; else empty
    long rowsRead = 0;
    long linesAdded = 0;
    long linesReplaced = 0;
    long linesInFile = 0;
    std::string firstLine;  // the first and last imported lines as they would be written
    std::string lastLine;
};

// The preview of importing `csvBytes` (named `csvName` in messages) into a history of
// `historyBytes` (empty for a new one), bad rows refused as `zorbelix import` refuses them.
ImportPreview previewImport(std::string_view csvName, std::string_view csvBytes,
                            std::string_view historyBytes);

// The import screen on `file` until it is left (Esc or F10, or a key after the summary of
// an import). Without a history file in use it says so and waits for a key.
void runImportScreen(Machine& machine, const CurrentFile& file);

}  // namespace zorbelix

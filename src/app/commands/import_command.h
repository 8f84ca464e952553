#pragma once
// zorbelix import FILE.csv NAME [--drive X] [--replace] [--skip-bad] [--dates dmy|mdy]
// [--dry-run]: prices from a CSV file into the history file NAME.STK
// (exchange/import_file.h does the work).
//
//   runImportCommand({"prices.csv", "XYZ"}, disk, stdout, stderr)
//   stderr: "column 1 "Date": the date" ... (which column was read as what)
//   stdout: "250 rows read, 248 lines added, 2 lines replaced, 1410 lines in the file;
//            the program shows the newest 1301"

#include <cstdio>
#include <filesystem>
#include <string>

#include "exchange/import_file.h"
#include "platform/disk.h"

namespace zorbelix {

struct ImportArguments {
    std::string csvFile;
    std::string name;
    std::string drive;
    bool replace = false;
    bool skipBad = false;
    std::string dates;  // "dmy", "mdy", or empty: as the file shows
    bool dryRun = false;
};

// The import itself, as the command and the import screen (F8, companions/import_screen.h)
// make it: the CSV file `csv` into the history file at `history` on `disk`, read, merged
// and written once (importCsvFile), the history's backup kept; refused as importCsvFile.
Expected<ImportSummary, ImportRefusal> importIntoHistory(Disk& disk,
                                                         const std::filesystem::path& csv,
                                                         const std::filesystem::path& history,
                                                         const ImportOptions& options);

// Imports (importIntoHistory) and prints the summary line on `out`; the column report and every
// skipped line listed ("skipped FILE:LINE: reason") go to `err` first. With dryRun nothing is
// written and the preview (exchange/import_preview.h) goes to `out`. Returns 0. A refused
// import (bad input, a history in use or changed meanwhile) prints its notes and then
// "zorbelix import: " and its message on `err` and returns 1; a bad name or drive throws
// UsageError, a file-system failure ProgramFailure; the history file is then as it was.
int runImportCommand(const ImportArguments& arguments, Disk& disk, std::FILE* out, std::FILE* err);

}  // namespace zorbelix

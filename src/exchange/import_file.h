#pragma once
// Importing a CSV file into a history file on disk: read, merge, replace atomically.
//
//   ImportSummary s = importCsvFile("prices.csv", "data/XYZ.STK", {});
//   importSummaryText(s) -> "250 rows read, 248 lines added, 2 lines replaced, 1410 lines in
//                            the file; the program shows the newest 1301"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "exchange/bad_input.h"
#include "storage/atomic_replace.h"

namespace zorbelix {

struct ImportOptions {
    bool replace = false;  // start the history afresh instead of merging into it
    BadRows badRows = BadRows::Refuse;
};

struct ImportSummary {
    long rowsRead = 0;
    long linesAdded = 0;
    long linesReplaced = 0;
    long linesInFile = 0;
    std::vector<std::string> skipped;  // "FILE:LINE: reason", in file order
};

// The one-line message of bad input: "FILE:LINE: reason", or "FILE: no such file".
class ImportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads `csv` (readPriceCsv), merges it into the history file (mergeHistory; a missing
// history file, or any with options.replace, counts as empty) and writes the result with
// replaceFileAtomically, creating the file when missing. Bad input throws ImportError
// naming the CSV file as given and writes nothing; with BadRows::Skip the good rows go in
// and the bad ones are listed. A history longer than the 1301 records the program holds is
// never cut. File-system failures are ProgramFailure, the history file unchanged.
ImportSummary importCsvFile(const std::filesystem::path& csv, const std::filesystem::path& history,
                            const ImportOptions& options,
                            FileOperations& operations = realFileOperations());

// "R rows read, A lines added, P lines replaced, N lines in the file", and when N is more
// than the program holds, "; the program shows the newest 1301".
std::string importSummaryText(const ImportSummary& summary);

}  // namespace zorbelix

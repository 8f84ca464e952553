#pragma once
// Importing a CSV file into a history file on disk: read, merge, replace atomically.
//
//   ImportSummary s = importCsvFile("prices.csv", "data/XYZ.STK", {});
//   importSummaryText(s) -> "250 rows read, 248 lines added, 2 lines replaced, 1410 lines in
//                            the file; the program shows the newest 1301"
//   planImport("prices.csv", "data/XYZ.STK", {}) -> the same summary and the content the
//                            file would get, nothing written (the dry run, the import screen)

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exchange/bad_input.h"
#include "exchange/calendar_date.h"
#include "platform/expected.h"
#include "storage/atomic_replace.h"

namespace zorbelix {

struct ImportOptions {
    bool replace = false;  // start the history afresh instead of merging into it
    BadRows badRows = BadRows::Refuse;
    std::optional<SlashDates> dates;  // the order of slash dates; nullopt: as the file shows
};

struct ImportSummary {
    long rowsRead = 0;
    long linesAdded = 0;
    long linesReplaced = 0;
    long linesInFile = 0;
    std::vector<std::string> skipped;  // "FILE:LINE: reason": the first 20, in file order
    long rowsSkipped = 0;              // all of them
    std::vector<std::string> notes;    // which column was read as what (readPriceCsv)
};

// Why an import wrote nothing, in one line: "FILE:LINE: reason", "FILE: no such file",
// "XYZ.STK: in use by another copy of the program; nothing written"; with the notes to
// show before it (the column report, the rows skipped).
struct ImportRefusal {
    std::string message;
    std::vector<std::string> notes;
};

// What an import would do: its summary and the history file's new content.
struct ImportPlan {
    ImportSummary summary;
    std::string content;
};

// Reads `csv` (readPriceCsv) a piece at a time as its rows need it (a file refused on its
// line 2 is read no further than its first piece) and the history file, and merges
// (mergeHistory; a missing history file, or any with options.replace, counts as empty);
// writes nothing. Bad input is refused (ImportRefusal) naming the CSV file as given; so is
// a CSV that cannot be read ("p.csv: no such file", "p.csv: not a regular file", "p.csv:
// too large (limit 64 MiB)", "p.csv: cannot be read"), a file with no row to take ("FILE:
// no rows after the header; nothing written", "FILE: none of the 3 rows could be read;
// nothing written"), and a result the readers would refuse ("XYZ.STK: would be too large
// (67108925 bytes, limit 64 MiB); nothing written"). With BadRows::Skip the bad rows are
// left out and listed.
// File-system failures are ProgramFailure.
Expected<ImportPlan, ImportRefusal> planImport(const std::filesystem::path& csv,
                                               const std::filesystem::path& history,
                                               const ImportOptions& options,
                                               FileOperations& operations = realFileOperations());

// planImport, written as the program's own changes write: the CSV read first (a bad one
// never waits for the history's lock), then the history locked and read once
// (HistoryChange), and replaced atomically with its NAME.BAK, after a check that it is
// still what was read, only when the result differs from it; a missing one is made only
// where no file has its name by then (createFileAtomically). Besides planImport's
// refusals, nothing written: a history another copy holds longer than lockPatience
// ("XYZ.STK: in use by another copy of the program; nothing written"), or one changed on
// the disk meanwhile. A history longer than the 1301 records the program holds is never
// cut. File-system failures are ProgramFailure, the history file unchanged.
Expected<ImportSummary, ImportRefusal> importCsvFile(
    const std::filesystem::path& csv, const std::filesystem::path& history,
    const ImportOptions& options, FileOperations& operations = realFileOperations());

// "R rows read, A lines added, P lines replaced, N lines in the file", and when N is more
// than the program holds, "; the program shows the newest 1301".
std::string importSummaryText(const ImportSummary& summary);

// The lines to show before the summary: the notes, then "skipped FILE:LINE: reason" for
// each skipped row listed, and "skipped 1234 more rows" for the rest.
std::vector<std::string> importNotesText(const ImportSummary& summary);

}  // namespace zorbelix

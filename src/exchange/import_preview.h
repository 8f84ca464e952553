#pragma once
// What an import would do, as a person wants to see it before anything is written: the
// summary, the columns read, and the history's first and last lines as they would be
// written. `zorbelix import --dry-run` prints it; an import screen shows the same value.
//
//   importPreview(planImport("prices.csv", "XYZ.STK", {}), 2)
//   -> summary "3 rows read, 3 lines added, 0 lines replaced, 5 lines in the file",
//      notes {"column 1 \"Date\": the date", ...},
//      firstLines {"01/02/24 ...", "01/03/24 ..."}, linesBetween 1,
//      lastLines {"01/05/24 ...", "01/08/24 ..."}

#include <cstddef>
#include <string>
#include <vector>

#include "exchange/import_file.h"

namespace zorbelix {

struct ImportPreview {
    std::string summary;                  // importSummaryText
    std::vector<std::string> notes;       // importNotesText: columns, decisions, skipped rows
    std::vector<std::string> firstLines;  // history lines, without their CR LF
    long linesBetween = 0;                // lines not shown between the first and the last
    std::vector<std::string> lastLines;   // none of them among the first lines
};

// The preview of a plan, with at most `edgeLines` lines at each end of the history.
ImportPreview importPreview(const ImportPlan& plan, std::size_t edgeLines = 5);

// The preview as lines of text for a terminal:
//   dry run: nothing written
//   3 rows read, 3 lines added, 0 lines replaced, 5 lines in the file
//   column 1 "Date": the date
//   ...
//   the history file as it would be written:
//   01/02/24 ...
//   ... 1 more line ...
//   01/08/24 ...
std::vector<std::string> previewText(const ImportPreview& preview);

}  // namespace zorbelix

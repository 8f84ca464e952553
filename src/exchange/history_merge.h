#pragma once
// Putting imported lines into a history: the new content of NAME.STK from its old bytes.
//
//   old history:  "01/03/24 ...\r\n01/04/24 ...\r\n"
//   imported:     01/04/24 (again, new values), 01/05/24
//   -> "01/03/24 ...\r\n01/04/24 <imported>\r\n01/05/24 <imported>\r\n",
//      linesAdded 1, linesReplaced 1, linesInFile 3

#include <string>
#include <string_view>
#include <vector>

#include "exchange/bad_input.h"
#include "exchange/price_csv.h"

namespace zorbelix {

struct MergedHistory {
    std::string content;  // lines of at most 63 characters, each ended with CR LF
    long linesAdded = 0;
    long linesReplaced = 0;  // imported lines whose date the history had
    long linesInFile = 0;
    std::vector<BadLine> skipped;  // imported lines left out (BadRows::Skip), by CSV line
};

// The history lines are read as the program reads a history file (line_stream.h: CR LF,
// CR or LF, a byte 26 ends it) and cut to 63 characters, as the date sort cuts them. A
// history line whose date an imported line has is dropped and the imported line comes in;
// every other history line is kept. An imported line whose date the history holds on
// more than one line is bad (which one it replaces cannot be told): BadInput with
// BadRows::Refuse, else left out and listed. A history that is only the placeholder of a new file
// (one blank line) loses it when lines come in, as when the first record is appended. The result is
// ordered by dateOrderKey (date_order.h), stably: lines with no date first, equal dates in
// their order.
//
// An imported line with changeFromCloses gets its close minus the close of the line
// before it in the result (fieldText); the change stays unknownValueText for the first
// line, or when either close is not a number. A change that does not fit 8 characters
// makes the line bad: BadInput (its CSV line) with BadRows::Refuse, else the line is
// left out, listed, and the changes are worked out again.
MergedHistory mergeHistory(std::string_view historyBytes, std::vector<ImportedLine> imported,
                           BadRows badRows);

}  // namespace zorbelix

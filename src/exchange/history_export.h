#pragma once
// A history as CSV that spreadsheets, plotting tools and readPriceCsv take back.
//
//   exportHistoryCsv("01/05/24 1235      12.5      11.875    12.25     ________      \r\n")
//   -> text "Date,High,Low,Close,Volume,Change\n2024-01-05,12.5,11.875,12.25,123500,\n"
//
// One row per history line, in the order of the file: the date as YYYY-MM-DD (two-digit
// years by the rule of date_order.h), high, low and close as they stand (plainText: "0.5"
// for ".5"), the volume in shares (the hundreds x 100), the change. A field that holds no
// value (blanks, or the entry form's underscores) gives an empty cell. Lines end with LF.
// readPriceCsv of the text gives back the same history lines, byte for byte, for lines
// with a calendar date whose fields hold their values as import writes them.

#include <string>
#include <string_view>
#include <vector>

#include "exchange/bad_input.h"

namespace zorbelix {

struct HistoryCsv {
    std::string text;
    // History lines (numbered from 1) that the CSV does not show as they are: a line with
    // no calendar date in its date field is left out ("no calendar date in "__/__/__";
    // line left out"); a field that is not a number gives an empty cell ("high "abc" is
    // not a number; cell left empty"). Blank lines (the placeholder of a new file) are
    // no records and are left out without a note.
    std::vector<BadLine> notes;
};

HistoryCsv exportHistoryCsv(std::string_view historyBytes);

}  // namespace zorbelix

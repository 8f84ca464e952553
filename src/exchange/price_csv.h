#pragma once
// Reading a CSV of daily (or weekly, monthly) prices into history lines.
//
//   readPriceCsv("Date,Open,High,Low,Close,Adj Close,Volume\n"
//                "2024-01-05,12,12.5,11.875,12.25,12.1,123456\n", BadRows::Refuse)
//   -> rowsRead 1, lines {{2, "01/05/24 1235      12.5      11.875    12.25     ________...",
//                          changeFromCloses true}}
//
// The header row names the columns, in any order and case, blanks, dots, dashes and
// underscores ignored: Date; High; Low; Close, Last, Price or Close/Last; Volume (shares);
// Change. Date and one close column are needed; Open, Adj Close and any other column are
// read past. The cells follow readCsvTable (csv_table.h); a number may be written with a
// decimal comma when the delimiter is not a comma. An empty cell, "null" or "NaN" (any
// case) is an unknown value. A row of empty cells is no row.

#include <string>
#include <string_view>
#include <vector>

#include "exchange/bad_input.h"

namespace zorbelix {

struct ImportedLine {
    long csvLine = 0;
    std::string text;  // the 63-character history line
    // No Change column: the change field holds unknownValueText until the line has its
    // place in the merged history and the close before it is known.
    bool changeFromCloses = false;
};

struct PriceCsv {
    long rowsRead = 0;  // rows of the file after the header, the skipped ones included
    std::vector<ImportedLine> lines;
    std::vector<BadLine> skipped;  // with BadRows::Skip, in file order
};

// Throws BadInput for a file that is not a CSV of prices (readCsvTable's faults; "no
// Date column", "no Close, Last or Price column", "two Close columns: "Close" and
// "Price""), and with BadRows::Refuse for the first bad row. A bad row is one with
// fewer cells than the header (or more that are not empty), no date, a date in none of
// the layouts of readCsvDate, not in the calendar, outside 1969-2068 (two-digit years
// could not tell it apart) or already on an earlier row, a value that is no number, a
// negative volume, or a value that does not fit its 8 characters.
PriceCsv readPriceCsv(std::string_view bytes, BadRows badRows);

}  // namespace zorbelix

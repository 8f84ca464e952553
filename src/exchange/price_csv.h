#pragma once
// Reading a CSV of daily (or weekly, monthly) prices into history lines.
//
//   readPriceCsv("Date,Open,High,Low,Close,Adj Close,Volume\n"
//                "2024-01-05,12,12.5,11.875,12.25,12.1,123456\n", {})
//   -> rowsRead 1, lines {{2, "01/05/24 1235      12.5      11.875    12.25     ________...",
//                          changeFromCloses true}},
//      notes {"column 1 \"Date\": the date", "column 2 \"Open\": left out (...)", ...}
//
// The header row names the columns (price_columns.h), in any order; Date and a close are
// needed, a column named twice is refused. The cells follow CsvReader (csv_table.h).
// Numbers follow number_cell.h: a currency sign or code, K/M/B after a volume. An empty
// cell, "-", "n/a", "null" or "NaN" (any case) is an unknown value. A row of empty cells
// is no row.
//
// Two things are decided once for the whole file, before any row is taken, and never
// guessed:
// - the decimal mark: a point when some number can only be read with a point ("12.5",
//   "1,234,567"), a comma when some number can only be read with a comma ("12,5",
//   "1.234.567"); both in one file is refused. A number that reads two ways ("765.682")
//   in a file where no number tells is refused with both readings.
// - the order of dates written with slashes: day first when some date's first number is
//   above 12, month first when some date's second number is; both in one file is refused,
//   and so is a file whose every such date reads two ways ("05/01/2024"), unless
//   `dates` says the order. DD.MM.YYYY is day first, YYYY-MM-DD and YYYYMMDD as they are.
//
// The rows are read as a stream. Most files decide what they need before any row needs it
// ("12.5" on the first row decides the point): each row is looked at and read in one pass.
// When a row needs a decision no row before it made (a number or a date that reads two
// ways), the reading starts again: the whole file is looked at first, then read. Memory
// holds the good rows' lines (at most one per date of 1969-2068) and the first
// `skippedListed` bad rows, whatever the file's length. With BadRows::Refuse the first bad
// row stops the reading at once.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/bad_input.h"
#include "exchange/calendar_date.h"

namespace zorbelix {

class CsvReader;

// How many bad rows are listed with BadRows::Skip; the rest are counted.
inline constexpr std::size_t skippedListed = 20;

struct ImportedLine {
    long csvLine = 0;
    std::string text;  // the 63-character history line
    // No Change column: the change field holds unknownValueText until the line has its
    // place in the merged history and the close before it is known.
    bool changeFromCloses = false;
};

struct PriceCsvOptions {
    BadRows badRows = BadRows::Refuse;
    std::optional<SlashDates> dates;  // the order of slash dates; nullopt: as the file shows
};

struct PriceCsv {
    long rowsRead = 0;  // rows of the file after the header, the skipped ones included
    std::vector<ImportedLine> lines;
    std::vector<BadLine> skipped;  // with BadRows::Skip: the first skippedListed, in order
    long rowsSkipped = 0;          // all of them
    // What each column was read as, which were left out and why, which needed ones are
    // missing, and the decisions taken for the file ("dates: day first, as line 3 shows
    // ("13/01/2024")"), one line each.
    std::vector<std::string> notes;
};

// Throws BadInput for a file that is not a CSV of prices (CsvReader's faults; "no Date
// column", "no close column (Close, Last, Price...)", "two close columns: "Close" and
// "Price""), for a file whose decimal marks or date orders disagree or cannot be told, and
// with BadRows::Refuse for the first bad row; the notes of the exception are the column
// report when the header was read. A bad row is one with fewer cells than the header (or
// more that are not empty), no date, a date in none of the layouts of readCsvDate, not in
// the calendar, outside 1969-2068 (two-digit years could not tell it apart) or already on
// an earlier row, a value that is no number, a number that reads two ways, a currency
// other than the file's first, a negative volume, or a value that does not fit its 8
// characters.
PriceCsv readPriceCsv(std::string_view bytes, const PriceCsvOptions& options);
// The same from a reader that has read the header (a file read as it goes: the import's,
// storage/file_in_pieces.h).
PriceCsv readPriceCsv(CsvReader& reader, const PriceCsvOptions& options);
inline PriceCsv readPriceCsv(std::string_view bytes, BadRows badRows) {
    return readPriceCsv(bytes, PriceCsvOptions{badRows, std::nullopt});
}

}  // namespace zorbelix

#pragma once
// The one line layout of a history file, and the conversions between the six field texts
// (FieldTexts) or a StockRecord and a line.
//
// A line is 63 characters (recordLineWidth), columns counted from 1:
//   1-8 date (MM/DD/YY as typed; only 1-2, 4-5 and 7-8 are read)   9 blank
//   10-17 volume (hundreds)  20-27 high  30-37 low  40-47 last  50-57 change
//   18-19, 28-29, 38-39, 48-49 and 58-63 blank.
// Each field holds its text as it was typed, left-aligned, at most 8 characters, padded
// with blanks: a high of 12.5 is "12.5    " in columns 20-27. A field that is not a
// number ("________", the entry form's empty default) reads back as 0.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/field_texts.h"
#include "storage/stock_table.h"

namespace zorbelix {

// The characters of a line; longer lines are cut to this width when sorted.
inline constexpr std::int16_t recordLineWidth = 63;

// Start columns (from 1) of the six fields, and their width.
inline constexpr std::array<int, 6> fieldColumns = {1, 10, 20, 30, 40, 50};
inline constexpr int fieldWidth = 8;

// Lays the six texts over 63 blanks at their columns; each text replaces at most 8
// characters, so an empty text leaves its field blank and a longer one is cut to 8.
//   formatRecordLine({"01/05/84", "1200", "12.5", "12", "12.25", ".25"})
//   -> "01/05/84 1200      12.5      12        12.25     .25" + 6 blanks (63 characters)
std::string formatRecordLine(const FieldTexts& texts);

// The six pieces cut from columns 1, 10, 20, 30, 40 and 50, up to 8 characters each, as
// they stand (blanks kept). A line shorter than 57 characters gives shorter or empty
// pieces. Modify offers them as the defaults of the entry form.
FieldTexts recordLinePieces(std::string_view line);

// Characters `first` and `first + 1` (from 1) of a line read as a number by the reading
// rule (readNumber, no rounding): the month at 1, the day at 4, the year at 7. A line
// shorter than `first` gives 0; "1/" gives 1, "/8" and "__" give 0.
double datePart(std::string_view line, std::size_t first);

// One line to one record. month, day and year are the numbers read (readNumber) from
// characters 1-2, 4-5 and 7-8 of the date piece, rounded to the nearest whole number
// (halves away from zero); the separators in 3 and 6 are never looked at, so a date
// typed "1/5/84" gives month 1 ("1/"), day 0 ("/8") and year 0 ("  "). The five
// values are the numbers read from their pieces as single-precision reals; a piece that
// does not start with a number gives 0. A value beyond the single-precision range is
// held as the largest single value of its sign. Never fails, whatever the bytes.
StockRecord parseRecordLine(std::string_view line);

}  // namespace zorbelix

#pragma once
// What the record form takes in each field: the checks made as a field is entered, before
// anything is written.
//
// The date must be a calendar date laid out as the history line is read: month in
// characters 1-2, day in 4-5, year in 7-8, a separator ('/', '-' or '.') in 3 and 6. Month
// and day have one or two digits (a single digit beside a blank: "1 /5 /26" or " 1/ 5/26");
// the year has two, and February has 29 days in a year divisible by 4. Each of the five
// values must be a number as line entry reads one (isWholeNumberText: "12.5", "-3", " 1 2"
// and the blank text are; "12x" and "abc" are not). High, low and last are not compared.
//
//   fieldRefusal(0, "02/29/24") -> nothing        fieldRefusal(0, "13/45/26") -> notADate
//   fieldRefusal(0, "1/5/26")   -> notADate (read back, its day and year would be 0)
//   fieldRefusal(1, "abc")      -> notANumber     fieldRefusal(2, "12.5") -> nothing
//
// The form does not check a field left at its default (the underscores of an empty value,
// the "__/__/__" of insert, or what modify found in the line): what the file held stays
// allowed.

#include <optional>
#include <string_view>

namespace zorbelix {

inline constexpr std::string_view notADate = "NOT A DATE - TYPE IT AS MM/DD/YY";
inline constexpr std::string_view notANumber = "NOT A NUMBER - TYPE IT AGAIN";

// Whether `text`, as typed, is a calendar date by the rule above. A text longer than the 8
// characters the form keeps is refused (unless only blanks follow): cut, "01/05/1984" would
// be kept as 01/05/19.
bool isFormDate(std::string_view text);

// The message refusing `typed` for field `index` (0 date, 1-5 the values), or nothing when
// it is taken. A value is checked as the form keeps it, cut to 8 characters.
std::optional<std::string_view> fieldRefusal(int index, std::string_view typed);

}  // namespace zorbelix

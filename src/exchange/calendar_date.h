#pragma once
// Dates as CSV files write them, and their place in a history line.
//
//   readCsvDate("2024-01-05") -> {2024, 1, 5}     readCsvDate("20240105")   -> {2024, 1, 5}
//   readCsvDate("01/05/2024", MonthFirst) -> {2024, 1, 5}
//   readCsvDate("01/05/2024", DayFirst)   -> {2024, 5, 1}
//   readCsvDate("1/5/24")     -> {2024, 1, 5}     readCsvDate("2024/01/05") -> {2024, 1, 5}
//   readCsvDate("05.01.2024") -> {2024, 1, 5}     readCsvDate("2024-01-05 16:00:00") -> same
//   readCsvDate("2023-02-30") -> {2023, 2, 30} (a layout read; isCalendarDate says no)
//   readCsvDate("Jan 5 2024") -> nullopt
//   slashDateFields("13/01/2024") -> {13, 1}      slashDateFields("2024-01-13") -> nullopt
//   historyDateText({2024, 1, 5}) -> "01/05/24"     isoDateText({1999, 12, 31}) -> "1999-12-31"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zorbelix {

struct CalendarDate {
    int year = 0;  // four digits
    int month = 0;
    int day = 0;

    // year * 10000 + month * 100 + day: the same number dateOrderKey gives the history line.
    long key() const { return year * 10000L + month * 100L + day; }
    bool operator==(const CalendarDate&) const = default;
};

// Which of the first two numbers of a date written with slashes is the month: the US
// write 01/05/2024 for 5 January, most of the world for 1 May.
enum class SlashDates { MonthFirst, DayFirst };

// The layouts read (surrounding blanks ignored): YYYY-MM-DD, optionally followed by a
// blank or "T" and a time of day, which is ignored; YYYYMMDD; YYYY/MM/DD; MM/DD/YYYY and
// MM/DD/YY, or DD/MM/YYYY and DD/MM/YY with SlashDates::DayFirst (two-digit years by the
// rule of date_order.h); DD.MM.YYYY. Months and days may be written with one digit,
// except in YYYYMMDD. Nullopt when the text is in none of them; the numbers are not
// checked against the calendar.
std::optional<CalendarDate> readCsvDate(std::string_view text,
                                        SlashDates order = SlashDates::MonthFirst);

// The first two numbers of a date in the layouts with slashes and the year last, which
// can be read either way round; nullopt for any other text.
std::optional<std::pair<int, int>> slashDateFields(std::string_view text);

// Whether the month has that day (29 February only in leap years).
bool isCalendarDate(const CalendarDate& date);

// MM/DD/YY, the date field of a history line.
std::string historyDateText(const CalendarDate& date);
// YYYY-MM-DD.
std::string isoDateText(const CalendarDate& date);

}  // namespace zorbelix

/*
 * Checks, through tables of cases, how readCsvDate turns CSV date cells into CalendarDate values,
 * how the slash order and slashDateFields treat slash dates, and which dates isCalendarDate
 * accepts. Reading a layout and checking the calendar are separate steps: readCsvDate may return
 * February 30 or month 24, and only isCalendarDate refuses them.
 */
#include "exchange/calendar_date.h"

#include <gtest/gtest.h>

#include <optional>

namespace zorbelix {
namespace {

// Nullopt means no layout matched. Surrounding spaces and a time part after the date are accepted,
// two-digit years 24 and 99 become 2024 and 1999, and trailing text such as "x" refuses the whole
// cell.
TEST(CalendarDate, ReadsTheCsvLayouts) {
    struct Case {
        const char* text;
        std::optional<CalendarDate> date;
    };
    const Case cases[] = {
        {"2024-01-05", CalendarDate{2024, 1, 5}},
        {" 2024-1-5 ", CalendarDate{2024, 1, 5}},
        {"2024-01-05 16:00:00-05:00", CalendarDate{2024, 1, 5}},
        {"2024-01-05T00:00:00Z", CalendarDate{2024, 1, 5}},
        {"20240105", CalendarDate{2024, 1, 5}},
        {"01/05/2024", CalendarDate{2024, 1, 5}},
        {"1/5/2024", CalendarDate{2024, 1, 5}},
        {"01/05/24", CalendarDate{2024, 1, 5}},
        {"12/31/99", CalendarDate{1999, 12, 31}},
        {"05.01.2024", CalendarDate{2024, 1, 5}},
        {"2023-02-30", CalendarDate{2023, 2, 30}},  // a layout read; the calendar says no
        {"2024/01/05", CalendarDate{2024, 1, 5}},
        {"2024/1/5", CalendarDate{2024, 1, 5}},
        {"24/01/05", CalendarDate{2005, 24, 1}},  // MM/DD/YY: month 24, which the calendar refuses
        {"05.01.24", std::nullopt},
        {"2024-01", std::nullopt},
        {"Jan 5 2024", std::nullopt},
        {"240105", std::nullopt},
        {"01/05/2024x", std::nullopt},
        {"", std::nullopt},
    };
    // Streaming the text makes a failing case name its input.
    for (const Case& c : cases) EXPECT_EQ(readCsvDate(c.text), c.date) << c.text;
}

// MonthFirst and DayFirst swap the two leading fields, so "31/12/2024" gives month 31 one way and
// December 31 the other. slashDateFields returns those two numbers as written, and nothing for
// year-first, dotted or ISO dates. A three-digit year fails in both orders.
TEST(CalendarDate, SlashDatesAreReadInTheOrderGiven) {
    struct Case {
        const char* text;
        std::optional<CalendarDate> monthFirst, dayFirst;
        std::optional<std::pair<int, int>> fields;
    };
    const Case cases[] = {
        {"05/01/2024", CalendarDate{2024, 5, 1}, CalendarDate{2024, 1, 5}, std::pair{5, 1}},
        {"31/12/2024", CalendarDate{2024, 31, 12}, CalendarDate{2024, 12, 31}, std::pair{31, 12}},
        {"1/2/99", CalendarDate{1999, 1, 2}, CalendarDate{1999, 2, 1}, std::pair{1, 2}},
        // Not day or month first: the same in either order, and no fields to weigh.
        {"2024/01/05", CalendarDate{2024, 1, 5}, CalendarDate{2024, 1, 5}, std::nullopt},
        {"05.01.2024", CalendarDate{2024, 1, 5}, CalendarDate{2024, 1, 5}, std::nullopt},
        {"2024-01-05", CalendarDate{2024, 1, 5}, CalendarDate{2024, 1, 5}, std::nullopt},
        {"05/01/202", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readCsvDate(c.text, SlashDates::MonthFirst), c.monthFirst) << c.text;
        EXPECT_EQ(readCsvDate(c.text, SlashDates::DayFirst), c.dayFirst) << c.text;
        EXPECT_EQ(slashDateFields(c.text), c.fields) << c.text;
    }
}

// February 29 exists in 2024 and 2000 but not in 2023 or 2100. Month 0, month 13 and day 0 are
// refused. The last two checks fix the MM/DD/YY and YYYY-MM-DD texts.
TEST(CalendarDate, KnowsTheDaysOfEachMonth) {
    struct Case {
        CalendarDate date;
        bool valid;
    };
    const Case cases[] = {
        {{2024, 2, 29}, true},  {{2023, 2, 29}, false}, {{2000, 2, 29}, true},
        {{2100, 2, 29}, false}, {{2024, 4, 31}, false}, {{2024, 12, 31}, true},
        {{2024, 13, 1}, false}, {{2024, 0, 1}, false},  {{2024, 1, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isCalendarDate(c.date), c.valid) << isoDateText(c.date);
    }
    EXPECT_EQ(historyDateText({2005, 3, 7}), "03/07/05");
    EXPECT_EQ(isoDateText({1999, 12, 31}), "1999-12-31");
}

}  // namespace
}  // namespace zorbelix

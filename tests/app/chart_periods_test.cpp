/*
 * Checks historyPeriods, which turns the text of a history file into records by line, week or
 * month, kept between optional inclusive dates. As the expected records show, a period is dated by
 * its last record and sums volume and change; it keeps the highest high, the lowest low and the
 * last close. periodDate and periodLengthNamed parse the command's arguments. storePeriods keeps
 * only the newest periods a StockTable can hold.
 */
#include "app/commands/chart_periods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/record_line.h"

namespace zorbelix {
namespace {

std::string line(const char* date, const char* volume, const char* high, const char* low,
                 const char* last, const char* change) {
    // Fields in record order, each line ended by CR LF as in the history files.
    return formatRecordLine({date, volume, high, low, last, change}) + "\r\n";
}

// Mon 12/27/99 .. Wed 1/12/00: two weeks and a bit, across the turn of the year.
std::string history() {
    return line("12/27/99", "10", "11", "9", "10", "1") +   // Mon
           line("12/30/99", "20", "12", "10", "11", "1") +  // Thu
           line("01/03/00", "30", "13", "8", "9", "-2") +   // Mon
           line("01/07/00", "40", "10", "7", "8", "-1") +   // Fri
           line("01/12/00", "50", "15", "9", "14", "6");    // Wed
}

TEST(ChartPeriods, WeeksMonthsAndDates) {
    struct Case {
        const char* name;
        PeriodChoice choice;
        std::vector<StockRecord> expected;  // month, day, year, volume, high, low, last, change
    };
    const Case cases[] = {
        {"every line",
         {},
         {{12, 27, 99, 10, 11, 9, 10, 1},
          {12, 30, 99, 20, 12, 10, 11, 1},
          {1, 3, 0, 30, 13, 8, 9, -2},
          {1, 7, 0, 40, 10, 7, 8, -1},
          {1, 12, 0, 50, 15, 9, 14, 6}}},
        {"every week: Monday to Sunday",
         {PeriodLength::Week, {}, {}},
         {{12, 30, 99, 30, 12, 9, 11, 2},
          {1, 7, 0, 70, 13, 7, 8, -3},
          {1, 12, 0, 50, 15, 9, 14, 6}}},
        {"every month",
         {PeriodLength::Month, {}, {}},
         {{12, 30, 99, 30, 12, 9, 11, 2}, {1, 12, 0, 120, 15, 7, 14, 3}}},
        {"from a date",
         {PeriodLength::Day, 20000101, {}},
         {{1, 3, 0, 30, 13, 8, 9, -2}, {1, 7, 0, 40, 10, 7, 8, -1}, {1, 12, 0, 50, 15, 9, 14, 6}}},
        {"to a date, across 2000",
         {PeriodLength::Day, {}, 19991231},
         {{12, 27, 99, 10, 11, 9, 10, 1}, {12, 30, 99, 20, 12, 10, 11, 1}}},
        {"weeks between two dates",
         {PeriodLength::Week, 19991230, 20000107},
         {{12, 30, 99, 20, 12, 10, 11, 1}, {1, 7, 0, 70, 13, 7, 8, -3}}},
        {"nothing between the dates", {PeriodLength::Month, 20010101, 20011231}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(historyPeriods(history(), c.choice), c.expected);
    }
}

TEST(ChartPeriods, DatesAndNames) {
    EXPECT_EQ(periodDate("2000-01-13"), 20000113);
    EXPECT_EQ(periodDate("1999-02-29"), std::nullopt) << "not a calendar date";
    EXPECT_EQ(periodDate("2070-01-01"), std::nullopt) << "beyond the years a history holds";
    // The file's own mm/dd/yy form is not accepted; only year-month-day is.
    EXPECT_EQ(periodDate("01/13/00"), std::nullopt);
    EXPECT_EQ(periodLengthNamed("week"), PeriodLength::Week);
    EXPECT_EQ(periodLengthNamed("month"), PeriodLength::Month);
    // Only week and month are names; day is not among them.
    EXPECT_EQ(periodLengthNamed("day"), std::nullopt);
}

TEST(ChartPeriods, TheNewest1301AreHeld) {
    std::vector<StockRecord> periods(1400);
    for (std::size_t k = 0; k < periods.size(); ++k) periods[k].last = static_cast<float>(k);
    StockTable table;
    storePeriods(periods, table);
    // Of 1400 periods, 1301 are held: slot 0 holds index 1400 - 1301 = 99, and lastSlot holds the
    // newest.
    EXPECT_EQ(table.recordCount, 1301);
    EXPECT_EQ(table.last[lastSlot], 1399.0f);
    EXPECT_EQ(table.last[0], 99.0f);
}

}  // namespace
}  // namespace zorbelix

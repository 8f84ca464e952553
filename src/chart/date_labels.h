#pragma once
// The five date labels under a chart: the oldest period of the window, three in between
// and the newest.
//
//   n = 37:  offsets 0, 8, 18, 27, 36 into the window
//   series layout:    row 23, columns 5, 20, 35, 50, 65
//   composite layout: row 25, columns 6, 21, 36, 51, 66
//   15 January 84 -> "15 JAN 84";  3 January 84 -> " 3 JAN 84";  13 January 2000 -> "13 JAN 00"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "chart/chart_layout.h"

namespace zorbelix {

class Screen;

// Month abbreviations of the date labels; index 0 is the empty text.
inline constexpr std::array<std::string_view, 13> monthNames = {
    "",      " JAN ", " FEB ", " MAR ", " APR ", " MAY ", " JUN ",
    " JUL ", " AUG ", " SEP ", " OCT ", " NOV ", " DEC "};

// The dates of a chart's periods, oldest first, as three columns (the way the history
// table keeps them). Periods are counted by the shortest column.
struct PeriodDates {
    std::span<const std::int16_t> month;
    std::span<const std::int16_t> day;
    std::span<const std::int16_t> year;  // two digits: 84 for 1984

    std::size_t size() const { return std::min({month.size(), day.size(), year.size()}); }
};

// Offsets into a window of `periods` (from 1) periods: with quarter = periods x 0.25,
// offset k (k = 1..5) is truncate((k - 1) x quarter - 0.5): 0, truncate(n/4 - 0.5),
// truncate(n/2 - 0.5), truncate(3n/4 - 0.5) and n - 1. n = 2 gives 0, 0, 0, 1, 1.
std::array<int, 5> dateLabelOffsets(int periods);

// The column of label k (1..5): round(firstDateLabelColumn + (k - 1) x 15.1).
int dateLabelColumn(const ChartLayout& layout, int k);

// Nine characters: the day through "##", the month name (" JAN " ...), the year as two
// digits ("13 JAN 00" for 2000; "##" for a year outside 0-99). Month 0 has the empty name (the
// label is then four characters). A month number outside 0-12, which the entry form lets through,
// is shown as " ??? " so that the label keeps its width and says plainly that the month is not a
// month. A day or year too wide for "##" is written in full after "%".
std::string dateLabelText(int month, int day, int year);

// Writes the five labels of `dates` at the layout's dateLabelRow, each cut at column 80.
// Writes nothing when there is no period.
void drawDateLabels(Screen& screen, const ChartLayout& layout, const PeriodDates& dates);

}  // namespace zorbelix

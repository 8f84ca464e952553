#pragma once
// The five date labels under a chart: the oldest record of the window, three in between
// and the newest.
//
//   n = 37:  offsets 0, 8, 18, 27, 36 into the window (slots 1264, 1272, 1282, 1291, 1300)
//   series layout:    row 23, columns 5, 20, 35, 50, 65
//   composite layout: row 25, columns 6, 21, 36, 51, 66
//   15 January 84 -> "15 JAN 84";  3 January 84 -> " 3 JAN 84"

#include <array>
#include <string>

#include "chart/chart_inputs.h"

namespace zorbelix {

struct Program;

// Offsets into a window of `periods` (from 1) records: with quarter = periods x 0.25,
// offset k (k = 1..5) is truncate((k - 1) x quarter - 0.5): 0, truncate(n/4 - 0.5),
// truncate(n/2 - 0.5), truncate(3n/4 - 0.5) and n - 1. n = 2 gives 0, 0, 0, 1, 1.
std::array<int, 5> dateLabelOffsets(int periods);

// The column of label k (1..5): round(firstDateLabelColumn + (k - 1) x 15.1).
int dateLabelColumn(const ChartLayout& layout, int k);

// Nine characters: the day through "##", the month name (" JAN " ...), the year through
// "##". Month 0 has the empty name (the label is then four characters). A month number
// outside 0-12, which the entry form lets through, is shown as " ??? " so that the label
// keeps its width and says plainly that the month is not a month. A day or year too wide
// for "##" is written in full after "%".
std::string dateLabelText(int month, int day, int year);

// Writes the five labels for periodsToPlot at the current layout's dateLabelRow, each cut
// at column 80. Writes nothing for a periodsToPlot outside 1 .. 1301, which addresses no
// window of the table.
void drawDateLabels(Program& program);

}  // namespace zorbelix

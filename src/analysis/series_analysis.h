#pragma once
// The six single-series trend charts (analysis menu F1-F6): each derives one value per
// slot of the table, and the common driver draws the newest periodsToPlot of them with
// an optional moving-average line.

#include <array>
#include <string>
#include <string_view>

#include "storage/stock_table.h"

namespace zorbelix {

struct Program;

enum class SeriesKind { Last, OnBalanceVolume, High, HighLowAverage, Volume, Change };

// One single-precision value per slot, 0..lastSlot; slots below the records give 0.
using SeriesValues = std::array<float, slotCount>;

struct SeriesTexts {
    std::string_view headline;  // follows the file name in chartTitle
    std::string_view caption;   // axisCaption
};

// F1 " TREND OF LAST(CLOSING) PRICE" / "CLOSING PRICE", ..., F6 " TREND OF CHANGE" /
// "CHANGE".
SeriesTexts seriesTexts(SeriesKind kind);

// A single blank for a length of 1 (no line); otherwise a blank, the number text of the
// length (which begins with its own blank) and " PERIOD MOVING AVERAGE": for 5, two blanks,
// "5 PERIOD MOVING AVERAGE".
std::string movingAverageText(int movingAverageLength);

// Last, High, Volume (in hundreds, as stored) and Change copy their field; HighLowAverage
// is (low + high) x 0.5; OnBalanceVolume is a running sum from slot 0: volume[0] / 100,
// then each slot adds (change above 0) or subtracts (change below 0) its volume / 100, or
// keeps the sum (change 0). The direction is each record's own change, and the sum runs
// over all records, also those older than the chart's window.
void fillSeriesValues(const StockTable& table, SeriesKind kind, SeriesValues& values);

// F1-F6: builds chartTitle (file name + headline + movingAverageText), chartSubtitle
// (movingAverageText) and axisCaption, fills the series and plots it; with fewer than 2
// records in memory it shows showTooFewRecords instead. Returns to the menu loop, which
// draws the analysis menu again.
void runSeriesAnalysis(Program& program, SeriesKind kind);

// The common driver: plotValues[k] = values[lastSlot - n + 1 + k] for k = 0..n-1
// (n = periodsToPlot), drawSeriesChart; when movingAverageLength is 2 or more, the moving
// average of the same window, primed with its oldest value, as a second line on the same
// scale; then dismissChart. With periodsToPlot outside 2 .. recordCount it shows
// showTooFewRecords instead.
void plotSeriesWindow(Program& program, const SeriesValues& values);

// plotSeriesWindow up to the finished chart, without the wait. Expects
// 2 <= periodsToPlot <= recordCount.
void drawSeriesWindow(Program& program, const SeriesValues& values);

}  // namespace zorbelix

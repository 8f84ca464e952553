#pragma once
// The six single-series trend charts (analysis menu F1-F6): each derives one value per
// slot of the table, and the common driver draws the newest periodsToPlot of them with
// an optional moving-average line.
//
//   SeriesValues values;
//   fillSeriesValues(table, SeriesKind::Last, values);
//   drawSeriesWindow(screen, seriesChartInput(table, "B:XYZ", settings, SeriesKind::Last, values),
//                    settings.movingAverageLength);

#include <array>
#include <string>
#include <string_view>

#include "analysis/analysis_settings.h"
#include "analysis/chart_kinds.h"
#include "chart/series_chart.h"
#include "platform/machine.h"
#include "storage/open_history.h"
#include "storage/stock_table.h"

namespace zorbelix {

// One single-precision value per slot, 0..lastSlot; slots below the records give 0.
using SeriesValues = std::array<float, slotCount>;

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

// The series chart of the newest periodsToPlot slots of `values` (oldest first) and
// their dates; chartTitle = fileName + the kind's title + movingAverageText, chartSubtitle
// = movingAverageText, axisCaption = the kind's caption (analysis/chart_kinds.h). The input points
// into `values` and `table`. Expects 2 <= periodsToPlot <= recordCount.
SeriesChartInput seriesChartInput(const StockTable& table, std::string_view fileName,
                                  const AnalysisSettings& settings, SeriesKind kind,
                                  const SeriesValues& values);

// The chart up to the point where it waits: drawSeriesChart, then, when
// movingAverageLength is 2 or more, the moving average of the same values (primed with
// the oldest) as a second line on the same scale. Returns that scale.
ChartScale drawSeriesWindow(Screen& screen, const SeriesChartInput& input, int movingAverageLength);

// The whole chart of `kind` from the history, as F1-F6 draw it before they wait:
// fillSeriesValues, seriesChartInput, drawSeriesWindow. Expects 2 <= periodsToPlot <=
// recordCount (canPlotPeriods).
ChartScale drawSeriesAnalysis(Screen& screen, const StockTable& table, std::string_view fileName,
                              const AnalysisSettings& settings, SeriesKind kind);

// F1-F6: fills the series from the history, draws its chart and waits (dismissChart);
// with periodsToPlot outside 2 .. recordCount it shows showTooFewRecords instead. Returns
// to the menu loop, which draws the analysis menu again.
void runSeriesAnalysis(Machine& machine, const OpenHistory& history,
                       const AnalysisSettings& settings, SeriesKind kind);

}  // namespace zorbelix

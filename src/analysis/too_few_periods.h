#pragma once
// A chart needs at least two periods: its horizontal step divides the plot width by one
// less than the number of periods, and fewer than one period addresses no record at all.
// With an empty table, or a new file holding only its placeholder record, the chart keys
// and the number-of-periods setting answer with a message instead.

#include "analysis/analysis_settings.h"
#include "platform/machine.h"
#include "storage/open_history.h"
#include "storage/stock_table.h"

namespace zorbelix {

inline constexpr int fewestPeriodsToPlot = 2;

// True when periodsToPlot lies within 2 .. recordCount, so that a chart can be drawn.
bool canPlotPeriods(const StockTable& table, const AnalysisSettings& settings);

// The banner, then on row 12, centred, "A CHART NEEDS AT LEAST 2 RECORDS IN MEMORY" and
// on row 14, centred, "PRESS ANY KEY TO RETURN TO THE ANALYSIS MENU"; waits for a key.
void showTooFewRecords(Machine& machine, const OpenHistory& history);

}  // namespace zorbelix

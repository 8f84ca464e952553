#pragma once
// The composite chart of the history (analysis menu F7): the newest periodsToPlot
// records as high-low bars, closing steps and volume bars (chart/composite_chart.h), and,
// with a moving-average length of 2 or more, the moving average of the high-low
// midpoints on the price scale.
//
//   const CompositeChartInput input = compositeChartInput(table, "B:XYZ", settings);
//   drawCompositeAnalysis(screen, input, settings.movingAverageLength);

#include <string_view>
#include <vector>

#include "analysis/analysis_settings.h"
#include "chart/composite_chart.h"
#include "platform/machine.h"
#include "storage/open_history.h"
#include "storage/stock_table.h"

namespace zorbelix {

// The chart of the newest periodsToPlot records, oldest first: chartTitle = fileName +
// " COMPOSITE ANALYSIS", axisCaption = "PRICE" (the composite row of analysis/chart_kinds.h). The
// input points into `table`. Expects 2 <= periodsToPlot <= recordCount.
CompositeChartInput compositeChartInput(const StockTable& table, std::string_view fileName,
                                        const AnalysisSettings& settings);

// The moving average of the periods' high-low midpoints ((high + low) x 0.5), primed with
// the oldest midpoint: one value per period.
std::vector<float> midpointAverageLine(const CompositeChartInput& input, int movingAverageLength);

// The chart up to the point where it waits: drawCompositeChart, then the midpoint
// average line on the price scale when movingAverageLength is 2 or more. Returns the
// chart's scales.
CompositeScale drawCompositeAnalysis(Screen& screen, const CompositeChartInput& input,
                                     int movingAverageLength);

// F7: the chart of the history and dismissChart; with periodsToPlot outside
// 2 .. recordCount it shows showTooFewRecords instead. Returns to the menu loop.
void runCompositeAnalysis(Machine& machine, const OpenHistory& history,
                          const AnalysisSettings& settings);

}  // namespace zorbelix

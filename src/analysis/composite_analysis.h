#pragma once
// The composite chart (analysis menu F7): for each of the newest periodsToPlot records a
// bar from its high to its low price, the closing prices as steps, the volume as bars in
// a panel of 30 points under the prices, and, with a moving-average length of 2 or more,
// the moving average of the high-low midpoints.
//
// Composite layout: price panel (70, 12)-(550, 156), volume panel (70, 156)-(550, 186),
// one frame round both. Price labels through "####.##" on rows 20, 18, ..., 2 from column
// 70; "VOLUME" on row 22, the largest volume on row 21 and three quarters of the smallest
// on row 23, from column 1; date labels on row 25.
//
//   (12, 10, 11, 1000), (13, 11, 12.5, 2000) as (high, low, last, volume): scale 5..20;
//   bars (70, 89)-(70, 108) and (550, 79)-(550, 98); closing step (70, 98)-(550, 98);
//   volume bars (70, 186)-(70, 171) and (550, 186)-(550, 156); labels 2000 and 750.

#include "chart/chart_scale.h"
#include "storage/stock_table.h"

namespace zorbelix {

struct Program;

// Where period k of the window is drawn: x = round(plotLeft + k x xStep); a bar from
// yHigh to yLow; the closing level yLast, carried across to the next period's x; a volume
// bar of volumeHeight points rising from the bottom of the frame (volumeBarHeight). The
// y values follow valueToY on the price scale.
struct CompositePeriodMarks {
    int x = 0;
    int yHigh = 0;
    int yLow = 0;
    int yLast = 0;
    int volumeHeight = 0;

    bool operator==(const CompositePeriodMarks&) const = default;
};

CompositePeriodMarks compositePeriodMarks(const ChartLayout& layout, ChartScale scale,
                                          float volumeMax, const StockRecord& record, int k,
                                          float xStep);

// F7: chartTitle = file name + " COMPOSITE ANALYSIS", axisCaption = "PRICE"; the chart;
// the moving-average line when movingAverageLength is 2 or more; dismissChart. With fewer
// than 2 records in memory it shows showTooFewRecords instead. Returns to the menu loop.
void runCompositeAnalysis(Program& program);

// The whole chart except the moving-average line; sets axisMin, axisMax, volumeMax and
// volumeMin. Reads chartTitle and axisCaption; expects 2 <= periodsToPlot <= recordCount.
void drawCompositeChart(Program& program);

// runCompositeAnalysis up to the finished chart, without the texts and the wait:
// drawCompositeChart, then the moving-average line of the high-low midpoints (primed with
// the oldest one) on the price scale when movingAverageLength is 2 or more. Expects
// 2 <= periodsToPlot <= recordCount.
void drawCompositeAnalysis(Program& program);

}  // namespace zorbelix

#pragma once
// The series chart: frame, dotted grid, date labels, value scale and labels, title,
// subtitle, vertical caption and the line of the values, drawn into the screen's bitmap
// and text layer (the platform shows them).
//
//   SeriesChartInput input{closingPrices, dates, "B:XYZ TREND OF ...", " ", "CLOSING PRICE"};
//   const ChartScale scale = drawSeriesChart(screen, input);  // the chart, its first line
//   plotSeriesLine(screen, seriesLayout(), scale, averages);  // a second line on its scale
//
// Series layout: plot area (70, 12)-(550, 171); vertical grid at x = 70, 190, 310, 430;
// horizontal grid at y = 171, 155, 139, 123, 107, 92, 76, 60, 44, 28; value labels through
// "#####.##" on rows 22, 20, ..., 2 from column 70; title on row 1 and subtitle on row 25,
// centred; caption downwards in column 80, centred on row 12.

#include <span>
#include <string>
#include <string_view>

#include "chart/chart_layout.h"
#include "chart/chart_scale.h"
#include "chart/date_labels.h"
#include "chart/fitted_scale.h"

namespace zorbelix {

class Screen;

// The values of one line, one per period, oldest first.
using PlotValues = std::span<const float>;

struct SeriesChartInput {
    PlotValues values;  // at least one
    PeriodDates dates;  // of the same periods, for the date labels
    std::string chartTitle;
    std::string chartSubtitle;
    std::string axisCaption;
    ScaleStyle scaleStyle = ScaleStyle::Classic;  // Fit: chart/fitted_scale.h
};

// Switches to the graphics screen, clears it and draws the whole chart in the series
// layout; returns the scale it used (seriesChartScale of the values, or with
// ScaleStyle::Fit the fittedScale of their range), so that a second line can be drawn on it. No
// values at all give the scale of a single 0 and no line.
ChartScale drawSeriesChart(Screen& screen, const SeriesChartInput& input);

// Draws `values` as one solid line on `scale`, oldest at plotLeft, newest at plotRight,
// the pen starting at (plotLeft, plotBottom). Erases nothing. A single value is drawn at
// plotLeft.
void drawValuesLine(Screen& screen, const ChartLayout& layout, ChartScale scale, PlotValues values);
// The same for a chart's second line (the moving average over the values): its points
// are marked as the second line's (Screen::drawSecondLine).
void plotSeriesLine(Screen& screen, const ChartLayout& layout, ChartScale scale, PlotValues values);

// Writes `axisCaption` downwards in the layout's captionColumn, one letter per row,
// centred on row 12 (captionFirstRow); letters that would fall below row 25 are left out.
// Also used by the composite chart.
void drawAxisCaption(Screen& screen, const ChartLayout& layout, std::string_view axisCaption);

}  // namespace zorbelix

#pragma once
// The series chart: frame, dotted grid, date labels, value scale and labels, title,
// subtitle, vertical caption and the line of the values, drawn into the screen's bitmap
// and text layer (the platform shows them).
//
//   program.chart.plotValues[0..n-1] = values;  program.chart.plotLastIndex = n - 1;
//   drawSeriesChart(program);          // the whole chart with its first line
//   program.chart.plotValues[...] = moving averages;
//   plotSeriesLine(program);           // a second line on the same scale
//
// Series layout: plot area (70, 12)-(550, 171); vertical grid at x = 70, 190, 310, 430;
// horizontal grid at y = 171, 155, 139, 123, 107, 92, 76, 60, 44, 28; value labels through
// "#####.##" on rows 22, 20, ..., 2 from column 70; title on row 1 and subtitle on row 25,
// centred; caption downwards in column 80, centred on row 12.

namespace zorbelix {

struct Program;

// Draws the whole chart from plotValues[0..plotLastIndex], periodsToPlot (date labels),
// chartTitle, chartSubtitle and axisCaption; loads the series layout, switches to the
// graphics screen and clears it; leaves axisMin and axisMax set and the screen in
// graphics mode.
void drawSeriesChart(Program& program);

// Draws plotValues[0..plotLastIndex] as one solid line with the current layout and scale,
// oldest at plotLeft, newest at plotRight, the pen starting at (plotLeft, plotBottom).
// Erases nothing. plotLastIndex below 1 draws the one value at plotLeft.
void plotSeriesLine(Program& program);

// Writes axisCaption downwards in the layout's captionColumn, one letter per row,
// centred on row 12 (captionFirstRow); letters that would fall below row 25 are left out.
// Also used by the composite chart.
void drawAxisCaption(Program& program);

}  // namespace zorbelix

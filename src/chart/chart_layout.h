#pragma once
// The two fixed chart layouts. Every drawing step reads the current layout
// (ChartInputs::layout) instead of fixed numbers.
//
//   series chart:    plot area (70, 12)-(550, 171); date labels on row 23 from column 5;
//                    value labels from row 22 up, column 70.
//   composite chart: price panel (70, 12)-(550, 156), volume panel down to y = 186; date
//                    labels on row 25 from column 6; price labels from row 20 up; volume
//                    labels on rows 21-23.

#include "chart/chart_inputs.h"

namespace zorbelix {

struct Program;

ChartLayout seriesLayout();  // volumeLabelRow 0: the series layout does not set it
ChartLayout compositeLayout();

// Loads the series layout into the current one. Like the classic program it leaves
// volumeLabelRow as it was (only the composite chart reads it).
void setSeriesLayout(Program& program);
void setCompositeLayout(Program& program);

}  // namespace zorbelix

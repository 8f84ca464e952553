#pragma once
// The parts the series chart and the composite chart share: the frame, the dotted grid
// with its ticks, and the value labels to the right of the plot area.

#include <string_view>

#include "chart/chart_layout.h"
#include "chart/chart_scale.h"
#include "chart/fitted_scale.h"
#include "platform/screen.h"

namespace zorbelix {

// Four lines, clockwise from the top-left corner: (plotLeft, plotTop) to (plotRight,
// plotTop) and on round to (plotLeft, frameBottom). The composite chart's frame also
// encloses its volume panel, so its bottom lies below plotBottom.
void drawFrame(Screen& screen, const ChartLayout& layout, int frameBottom);

// Four dotted lines from x = plotLeft, a quarter of the plot width apart (the right edge
// has none of its own): points every 5 from plotTop + 4 down to plotBottom - 4, a tick
// from plotTop + 4 up to plotTop and, when `bottomTicks`, one from plotBottom - 4 down to
// plotBottom.
void drawVerticalGrid(Screen& screen, const ChartLayout& layout, bool bottomTicks);

// `levels` dotted lines plotHeight / levels apart, the first on plotBottom (the top edge
// is the next level): ticks 4 points long at both ends, points every 7 from plotLeft + 4.
void drawHorizontalGrid(Screen& screen, const ChartLayout& layout, int levels);

// intervals + 1 labels through `mask`, from axisMin on lowestValueLabelRow to axisMax,
// two rows apart, at valueLabelColumn.
void drawValueLabels(Screen& screen, const ChartLayout& layout, ChartScale scale, int intervals,
                     std::string_view mask);

// The labels of a fitted scale at the same places: axisMin + (k - 1) x step for
// k = 1 .. intervals + 1, each fittedLabel in `width` columns.
void drawFittedValueLabels(Screen& screen, const ChartLayout& layout, const FittedScale& fitted,
                           int intervals, int width);

}  // namespace zorbelix

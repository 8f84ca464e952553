/*
 * Draws the fixed parts of a chart on the Screen from a ChartLayout: the plot frame, dotted grid
 * lines with short end ticks, and value labels for a scale. Each function works from the layout's
 * pixel bounds and rounds computed positions into the plot with roundIntoRange; labels go two text
 * rows apart, upwards from the lowest label row.
 */
#include "chart/chart_grid.h"

#include "chart/chart_text.h"
#include "platform/number_text.h"

namespace zorbelix {

void drawFrame(Screen& screen, const ChartLayout& layout, int frameBottom) {
    const int left = layout.plotLeft, right = layout.plotRight, top = layout.plotTop;
    screen.drawLine(left, top, right, top);
    // The bottom edge is the caller's frameBottom, not the layout's plotBottom.
    screen.drawLine(right, top, right, frameBottom);
    screen.drawLine(right, frameBottom, left, frameBottom);
    screen.drawLine(left, frameBottom, left, top);
}

void drawVerticalGrid(Screen& screen, const ChartLayout& layout, bool bottomTicks) {
    // Four lines a quarter of the width apart, starting at the left edge: a width of 400 puts them
    // at offsets 0, 100, 200 and 300, leaving the right edge to the frame.
    const float gridSpacing = static_cast<float>(layout.plotWidth()) * 0.25f;
    const int top = layout.plotTop, bottom = layout.plotBottom();
    for (int k = 1; k <= 4; ++k) {
        const int x = roundIntoRange(
            static_cast<float>(layout.plotLeft) + static_cast<float>(k - 1) * gridSpacing,
            layout.plotLeft, layout.plotRight);
        if (bottomTicks) screen.drawLine(x, bottom - 4, x, bottom);
        screen.drawLine(x, top + 4, x, top);
        for (int y = top + 4; y <= bottom - 4; y += 5) screen.plotPoint(x, y);
    }
}

void drawHorizontalGrid(Screen& screen, const ChartLayout& layout, int levels) {
    // levels lines from the bottom upwards; the first lies on the bottom edge, and, as with the
    // vertical grid, the top edge gets none.
    const float rowSpacing = static_cast<float>(layout.plotHeight()) / static_cast<float>(levels);
    const int left = layout.plotLeft, right = layout.plotRight;
    for (int k = 1; k <= levels; ++k) {
        const int y = roundIntoRange(
            static_cast<float>(layout.plotBottom()) - static_cast<float>(k - 1) * rowSpacing,
            layout.plotTop, layout.plotBottom());
        screen.drawLine(left + 4, y, left, y);
        screen.drawLine(right - 4, y, right, y);
        for (int x = left + 4; x <= right; x += 7) screen.plotPoint(x, y);
    }
}

void drawValueLabels(Screen& screen, const ChartLayout& layout, ChartScale scale, int intervals,
                     std::string_view mask) {
    // intervals + 1 labels span axisMin to axisMax: 0 to 100 over 4 intervals gives 0, 25, 50, 75
    // and 100.
    const float labelStep = (scale.axisMax - scale.axisMin) / static_cast<float>(intervals);
    for (int k = 1; k <= intervals + 1; ++k) {
        const float value = static_cast<float>(k - 1) * labelStep + scale.axisMin;
        writeChartText(screen, layout.lowestValueLabelRow - 2 * (k - 1), layout.valueLabelColumn,
                       maskText(mask, value));
    }
}

void drawFittedValueLabels(Screen& screen, const ChartLayout& layout, const FittedScale& fitted,
                           int intervals, int width) {
    for (int k = 1; k <= intervals + 1; ++k) {
        const double value = fitted.scale.axisMin + (k - 1) * fitted.step;
        writeChartText(screen, layout.lowestValueLabelRow - 2 * (k - 1), layout.valueLabelColumn,
                       fittedLabel(value, fitted.step, width));
    }
}

}  // namespace zorbelix

/*
 * Draws the series chart into the screen's bitmap and text layer and returns the value scale it
 * chose, so that plotSeriesLine can later add a second line on the same scale. drawSeriesChart
 * works in a fixed order: graphics mode and a cleared screen, then frame, grids and date labels,
 * then the value labels of the chosen scale style, then the texts, and the values' line last.
 * drawValuesLine draws both the first line and the second, which plotSeriesLine marks with the
 * screen's second-line flag.
 */
#include "chart/series_chart.h"

#include "chart/chart_grid.h"
#include "chart/chart_text.h"
#include "platform/centring.h"
#include "platform/screen.h"

namespace zorbelix {

namespace {

// The value labels' columns, 70-77: as wide as the classic "#####.##".
constexpr int valueLabelWidth = 8;

}  // namespace

void drawAxisCaption(Screen& screen, const ChartLayout& layout, std::string_view axisCaption) {
    const int firstRow = captionFirstRow(axisCaption.size());
    for (std::size_t j = 0;
         j < axisCaption.size() && firstRow + static_cast<int>(j) <= Screen::rows; ++j) {
        writeChartText(screen, firstRow + static_cast<int>(j), layout.captionColumn,
                       axisCaption.substr(j, 1));
    }
}

ChartScale drawSeriesChart(Screen& screen, const SeriesChartInput& input) {
    const ChartLayout layout = seriesLayout();
    screen.graphicsMode();
    screen.clearScreen();

    drawFrame(screen, layout, layout.plotBottom());
    drawVerticalGrid(screen, layout, true);
    drawDateLabels(screen, layout, input.dates);

    constexpr float noValue[] = {0.0f};
    // The scale is taken from a single 0 when there are no values, so valueRange and
    // seriesChartScale always get at least one value.
    const PlotValues values = input.values.empty() ? PlotValues(noValue) : input.values;
    constexpr int intervals = 10;
    ChartScale scale;
    drawHorizontalGrid(screen, layout, intervals);
    if (input.scaleStyle == ScaleStyle::Fit) {
        const FittedScale fitted = fittedScale(valueRange(values), intervals);
        scale = fitted.scale;
        drawFittedValueLabels(screen, layout, fitted, intervals, valueLabelWidth);
    } else {
        scale = seriesChartScale(values);
        drawValueLabels(screen, layout, scale, intervals, "#####.##");
    }
    writeCentred(screen, layout.titleRow, input.chartTitle);
    writeCentred(screen, layout.subtitleRow, input.chartSubtitle);
    drawAxisCaption(screen, layout, input.axisCaption);
    // This draws input.values rather than the substituted `values`, so an empty series draws no
    // line at all.
    drawValuesLine(screen, layout, scale, input.values);
    return scale;
}

void plotSeriesLine(Screen& screen, const ChartLayout& layout, ChartScale scale,
                    PlotValues values) {
    screen.drawSecondLine(true);
    drawValuesLine(screen, layout, scale, values);
    screen.drawSecondLine(false);
}

void drawValuesLine(Screen& screen, const ChartLayout& layout, ChartScale scale,
                    PlotValues values) {
    // lastIndex is -1 for no values, so the loop below never runs.
    const int lastIndex = static_cast<int>(values.size()) - 1;
    const float xStep = periodStep(layout, lastIndex);
    int penX = layout.plotLeft;
    int penY = layout.plotBottom();
    for (int k = 0; k <= lastIndex; ++k) {
        const int y = valueToY(layout, scale, values[static_cast<std::size_t>(k)]);
        const int x = periodToX(layout, k, xStep);
        // The pen starts at (plotLeft, plotBottom), so the first segment runs from that corner to
        // the first value's point.
        screen.drawLine(penX, penY, x, y);
        penX = x;
        penY = y;
    }
}

}  // namespace zorbelix

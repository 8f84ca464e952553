/*
 * Draws the composite chart in a fixed order: frame, vertical grid and dates first. Then, once
 * there are periods, it finds both scales in one pass over the window and draws the horizontal
 * grid, labels and captions. Last comes one column of marks per period. compositePeriodMarks turns
 * each period into points, and the loop carries the pen from one period's closing level to the
 * next period's x. The returned scales let a caller draw more lines on the same price axis.
 */
#include "chart/composite_chart.h"

#include <cmath>

#include "chart/chart_grid.h"
#include "chart/chart_text.h"
#include "chart/series_chart.h"
#include "platform/centring.h"
#include "platform/number_text.h"
#include "platform/screen.h"

namespace zorbelix {

namespace {

// The volume labels show the bounds without their fraction (a real, so that volumes
// beyond 32767 hundreds are written as they are).
void drawVolumeLabels(Screen& screen, const ChartLayout& layout, VolumeScale scale) {
    // Three text rows from volumeLabelRow: the largest volume, then "VOLUME", then the widened
    // smallest volume, each with its fraction dropped by floor.
    const int row = layout.volumeLabelRow;
    writeChartText(screen, row + 1, 1, "VOLUME");
    writeChartText(screen, row, 1, numberItemText(std::floor(scale.volumeMax)));
    writeChartText(screen, row + 2, 1, numberItemText(std::floor(scale.volumeMin)));
}

}  // namespace

CompositePeriodMarks compositePeriodMarks(const ChartLayout& layout, ChartScale scale,
                                          float volumeMax, const CompositePeriod& period, int k,
                                          float xStep) {
    CompositePeriodMarks marks;
    marks.yLast = valueToY(layout, scale, period.last);
    marks.x = periodToX(layout, k, xStep);
    marks.yHigh = valueToY(layout, scale, period.high);
    marks.yLow = valueToY(layout, scale, period.low);
    marks.volumeHeight = volumeBarHeight(layout, period.volume, volumeMax);
    return marks;
}

CompositeScale drawCompositeChart(Screen& screen, const CompositeChartInput& input) {
    const ChartLayout layout = compositeLayout();
    screen.graphicsMode();
    screen.clearScreen();

    // The frame encloses the volume panel below the price panel.
    const int frameBottom = layout.plotBottom() + layout.volumePanelHeight;
    drawFrame(screen, layout, frameBottom);
    // The grid stays in the price panel and has no bottom ticks.
    drawVerticalGrid(screen, layout, false);
    // Dates are counted by their own columns, so they are drawn even when the price and volume
    // columns are empty.
    drawDateLabels(screen, layout, input.dates);

    const std::size_t periods = input.periods();
    // With no period the horizontal grid, value labels, title, caption and volume labels are not
    // drawn either.
    if (periods == 0) return {};
    // Seeded from the first period; the loop visits period 0 again, which changes nothing.
    ChartScale priceRange{input.low[0], input.high[0]};
    float largestVolume = input.volume[0];
    float smallestVolume = largestVolume;
    for (std::size_t i = 0; i < periods; ++i) {
        for (const float price : {input.high[i], input.low[i], input.last[i]}) {
            if (price > priceRange.axisMax) priceRange.axisMax = price;
            if (price < priceRange.axisMin) priceRange.axisMin = price;
        }
        if (input.volume[i] > largestVolume) largestVolume = input.volume[i];
        if (input.volume[i] < smallestVolume) smallestVolume = input.volume[i];
    }
    constexpr int intervals = 9;
    const bool fit = input.scaleStyle == ScaleStyle::Fit;
    // The Fit style takes the scale fittedScale chooses for nine intervals; otherwise the classic
    // compositePriceScale is used. The volume scale is the same either way.
    const FittedScale fitted = fit ? fittedScale(priceRange, intervals) : FittedScale{};
    const CompositeScale scale{fit ? fitted.scale : compositePriceScale(priceRange),
                               compositeVolumeScale(smallestVolume, largestVolume)};

    drawHorizontalGrid(screen, layout, intervals);
    if (fit) {
        drawFittedValueLabels(screen, layout, fitted, intervals, 7);  // as wide as "####.##"
    } else {
        drawValueLabels(screen, layout, scale.price, intervals, "####.##");
    }
    writeCentred(screen, layout.titleRow, input.chartTitle);
    drawAxisCaption(screen, layout, input.axisCaption);
    drawVolumeLabels(screen, layout, scale.volumes);

    // One period gives zero intervals and a step of 0, so its marks stand at plotLeft.
    const float xStep = periodStep(layout, static_cast<int>(periods) - 1);
    // The pen starts at the bottom-left corner of the price panel. For k = 0, marks.x is plotLeft,
    // so the first step is just the point (plotLeft, plotBottom).
    int penX = layout.plotLeft;
    int penY = layout.plotBottom();
    for (std::size_t k = 0; k < periods; ++k) {
        const CompositePeriodMarks marks =
            compositePeriodMarks(layout, scale.price, scale.volumes.volumeMax, input.period(k),
                                 static_cast<int>(k), xStep);
        // The horizontal part of the step runs at the previous period's closing level. This
        // period's close only sets penY for the next step, so the last period's close draws no
        // line.
        screen.drawLine(penX, penY, marks.x, penY);
        screen.drawLine(marks.x, marks.yHigh, marks.x, marks.yLow);
        // The bar rises from the frame bottom; a height of 0 draws a single point on it.
        screen.drawLine(marks.x, frameBottom, marks.x, frameBottom - marks.volumeHeight);
        penX = marks.x;
        penY = marks.yLast;
    }
    return scale;
}

}  // namespace zorbelix

#include "analysis/composite_analysis.h"

#include <array>
#include <cmath>
#include <span>

#include "analysis/dismiss_chart.h"
#include "analysis/moving_average.h"
#include "analysis/too_few_periods.h"
#include "app/program.h"
#include "chart/chart_grid.h"
#include "chart/chart_layout.h"
#include "chart/chart_scale.h"
#include "chart/chart_text.h"
#include "chart/date_labels.h"
#include "chart/series_chart.h"
#include "platform/number_text.h"

namespace zorbelix {

namespace {

// The volume labels show the bounds without their fraction (a real, so that volumes
// beyond 32767 hundreds are written as they are).
void drawVolumeLabels(Screen& screen, const ChartLayout& layout, VolumeScale scale) {
    const int row = layout.volumeLabelRow;
    writeChartText(screen, row + 1, 1, "VOLUME");
    writeChartText(screen, row, 1, numberItemText(std::floor(scale.volumeMax)));
    writeChartText(screen, row + 2, 1, numberItemText(std::floor(scale.volumeMin)));
}

}  // namespace

CompositePeriodMarks compositePeriodMarks(const ChartLayout& layout, ChartScale scale,
                                          float volumeMax, const StockRecord& record, int k,
                                          float xStep) {
    CompositePeriodMarks marks;
    marks.yLast = valueToY(layout, scale, record.last);
    marks.x = periodToX(layout, k, xStep);
    marks.yHigh = valueToY(layout, scale, record.high);
    marks.yLow = valueToY(layout, scale, record.low);
    marks.volumeHeight = volumeBarHeight(layout, record.volume, volumeMax);
    return marks;
}

void drawCompositeChart(Program& program) {
    setCompositeLayout(program);
    Screen& screen = program.machine.screen;
    ChartInputs& chart = program.chart;
    const ChartLayout& layout = chart.layout;
    const StockTable& table = program.table;
    screen.graphicsMode();
    screen.clearScreen();

    // The frame encloses the volume panel below the price panel.
    const int frameBottom = layout.plotBottom() + layout.volumePanelHeight;
    drawFrame(screen, layout, frameBottom);
    // The grid stays in the price panel and has no bottom ticks.
    drawVerticalGrid(screen, layout, false);
    drawDateLabels(program);

    const int periods = program.settings.periodsToPlot;
    if (periods < 1 || periods > slotCount) return;
    const int firstSlot = lastSlot + 1 - periods;
    ChartScale priceRange{table.low[firstSlot], table.high[firstSlot]};
    float largestVolume = table.volume[firstSlot];
    float smallestVolume = largestVolume;
    for (int i = firstSlot; i <= lastSlot; ++i) {
        for (const float price : {table.high[i], table.low[i], table.last[i]}) {
            if (price > priceRange.axisMax) priceRange.axisMax = price;
            if (price < priceRange.axisMin) priceRange.axisMin = price;
        }
        if (table.volume[i] > largestVolume) largestVolume = table.volume[i];
        if (table.volume[i] < smallestVolume) smallestVolume = table.volume[i];
    }
    const ChartScale scale = compositePriceScale(priceRange);
    const VolumeScale volumes = compositeVolumeScale(smallestVolume, largestVolume);
    chart.axisMin = scale.axisMin;
    chart.axisMax = scale.axisMax;
    chart.volumeMax = volumes.volumeMax;
    chart.volumeMin = volumes.volumeMin;

    drawHorizontalGrid(screen, layout, 9);
    drawValueLabels(screen, layout, scale, 9, "####.##");
    writeChartText(screen, layout.titleRow, centredTextColumn(chart.chartTitle.size()),
                   chart.chartTitle);
    drawAxisCaption(program);
    drawVolumeLabels(screen, layout, volumes);

    const float xStep = periodStep(layout, periods - 1);
    int penX = layout.plotLeft;
    int penY = layout.plotBottom();
    for (int k = 0; k < periods; ++k) {
        const CompositePeriodMarks marks = compositePeriodMarks(
            layout, scale, volumes.volumeMax, table.record(firstSlot + k), k, xStep);
        screen.drawLine(penX, penY, marks.x, penY);
        screen.drawLine(marks.x, marks.yHigh, marks.x, marks.yLow);
        screen.drawLine(marks.x, frameBottom, marks.x, frameBottom - marks.volumeHeight);
        penX = marks.x;
        penY = marks.yLast;
    }
}

void runCompositeAnalysis(Program& program) {
    if (!canPlotPeriods(program)) {
        showTooFewRecords(program);
        return;
    }
    ChartInputs& chart = program.chart;
    chart.chartTitle = program.file.currentFileName + " COMPOSITE ANALYSIS";
    chart.axisCaption = "PRICE";
    drawCompositeAnalysis(program);
    dismissChart(program);
}

void drawCompositeAnalysis(Program& program) {
    drawCompositeChart(program);
    const int length = program.settings.movingAverageLength;
    if (length < 2) return;
    ChartInputs& chart = program.chart;
    const StockTable& table = program.table;
    const int periods = program.settings.periodsToPlot;
    const int firstSlot = lastSlot + 1 - periods;
    std::array<float, slotCount> midpoints{};
    for (int k = 0; k < periods; ++k) {
        const int i = firstSlot + k;
        midpoints[k] = (table.high[i] + table.low[i]) * 0.5f;
    }
    const std::span<const float> window(midpoints.data(), periods);
    fillMovingAverage(window.front(), window, length,
                      std::span<float>(chart.plotValues.data(), periods));
    chart.plotLastIndex = static_cast<std::int16_t>(periods - 1);
    plotSeriesLine(program);
}

}  // namespace zorbelix
